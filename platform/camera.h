#pragma once
#include "core/color.h"
#include "core/component.h"
#include "core/vec.h"

namespace ps {

template <class T>
class Fields;

// An orthographic camera looking down the z axis. The main camera is the
// active one tagged "MainCamera" (or the first camera found).
class Camera : public Component {
 public:
  static constexpr const char* kName = "Camera";
  static void describe(Fields<Camera>& f);

  float orthographicSize = 5.f;  // half the visible height, in world units
  Color backgroundColor{0.53f, 0.78f, 0.95f, 1.f};

  // Screen points are pixels from the bottom left, y up; z is kept as the
  // distance in front of the camera, as the engine's conversion does.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float worldUnitsPerPixel() const;
  float aspect() const;
};

}  // namespace ps
