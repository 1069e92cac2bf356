#pragma once
#include "core/color.h"
#include "core/vec.h"
#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;

// An orthographic camera looking down the z axis. The main camera is the
// active one tagged "MainCamera" (or the first camera found).
class Camera : public Component {
 public:
  static constexpr const char* kName = "Camera";
  static void describe(Fields<Camera>& f);

  // Half the visible height in world units: the least that any screen shows.
  float orthographicSize = 5.f;
  // The least width, in world units, that any screen shows. A screen of a
  // narrower shape than minVisibleWidth by 2 x orthographicSize shows more
  // height instead, so that this rectangle, centred on the camera, is whole
  // on every screen. 0: the height alone decides.
  float minVisibleWidth = 0.f;
  Color backgroundColor{0.53f, 0.78f, 0.95f, 1.f};

  // Screen points are pixels from the bottom left, y up; z is kept as the
  // distance in front of the camera, as the engine's conversion does.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float worldUnitsPerPixel() const;
  float aspect() const;
  // What this screen shows: half its height, and its width and height, in
  // world units.
  float visibleHalfHeight() const;
  Vec2 visibleSize() const;
};

}  // namespace ps
