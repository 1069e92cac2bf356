#pragma once
// A light of the 3D view: one directional light and any number of point
// lights light the MeshRenderers that are not unlit.
#include <array>
#include <utility>

#include "core/color.h"
#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;

enum class LightType { Directional, Point };

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<LightType> {
  static constexpr std::array<std::pair<LightType, const char*>, 2> names{
      {{LightType::Directional, "Directional"}, {LightType::Point, "Point"}}};
};

// A directional light shines along its object's forward, rotation x (0, 0, 1);
// a point light from its object's position, fading to nothing at `range`.
class Light : public Component {
 public:
  static constexpr const char* kName = "Light";
  static void describe(Fields<Light>& f);

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.f;
  float range = 10.f;
};

}  // namespace ps
