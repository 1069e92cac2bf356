#pragma once
// Force zones: what pushes the bodies inside a trigger collider.
#include <array>
#include <utility>

#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;
template <class E>
struct EnumNames;  // see field_codecs.h

// Either kind of force zone, for code that only switches one on or off
// (setEnabled): a zone switched off pushes nothing, though its trigger still
// reports what enters it.
class Effector2D : public Component {};

// A force zone: pushes the bodies inside this object's trigger collider
// (marked usedByEffector) along a fixed direction. Drag slows them by that
// fraction of their speed per second.
class AreaEffector2D : public Effector2D {
 public:
  static constexpr const char* kName = "AreaEffector2D";
  static void describe(Fields<AreaEffector2D>& f);
  float forceAngle = 0.f;  // degrees
  bool useGlobalAngle = false;
  float forceMagnitude = 0.f;
  float drag = 0.f;
};

// Pulls (negative magnitude) or pushes the bodies inside this object's
// trigger collider towards or away from the object's position.
class PointEffector2D : public Effector2D {
 public:
  static constexpr const char* kName = "PointEffector2D";
  static void describe(Fields<PointEffector2D>& f);
  enum class Falloff { Constant, InverseLinear, InverseSquared };
  float forceMagnitude = 0.f;
  Falloff falloff = Falloff::Constant;  // by distance times distanceScale
  float distanceScale = 1.f;
  float drag = 0.f;
};

template <>
struct EnumNames<PointEffector2D::Falloff> {
  static constexpr std::array<std::pair<PointEffector2D::Falloff, const char*>, 3> names{
      {{PointEffector2D::Falloff::Constant, "Constant"},
       {PointEffector2D::Falloff::InverseLinear, "InverseLinear"},
       {PointEffector2D::Falloff::InverseSquared, "InverseSquared"}}};
};

}  // namespace ps
