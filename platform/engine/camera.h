#pragma once
#include "core/color.h"
#include "core/vec.h"
#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;

// How the screen maps to the world. The main camera is the active one tagged
// "MainCamera" (or the first camera found).
//
// Orthographic (the 2D game's): the view is a rectangle centred on the
// camera, along the world's z axis; the object's rotation does not turn it.
// Perspective: the camera looks along its object's forward, rotation x
// (0, 0, 1), with up rotation x (0, 1, 0) and screen x along rotation x
// (1, 0, 0); `fieldOfView` is the vertical angle.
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
  bool orthographic = true;
  float fieldOfView = 60.f;  // vertical, degrees; perspective only
  // Perspective only: the least horizontal angle any screen shows, degrees.
  // A screen narrower than this by fieldOfView sees a taller view instead, so
  // a scene laid out for one shape keeps its sides on a taller phone. 0: the
  // vertical angle alone decides.
  float minHorizontalFieldOfView = 0.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;

  // Screen points are pixels from the bottom left, y up.
  //
  // Orthographic: z of the result is the camera's own. Perspective: the point
  // on the plane z = 0 (where the 2D world lies) under the screen point; when
  // the ray through it never meets that plane, the point on the near plane.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // screen.z is the distance in front of the camera, along its forward.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // As WorldToScreenPoint, with the distance in front of the camera (along
  // its forward) in z: negative behind it.
  Vec3 WorldToScreenPoint3(Vec3 world) const;
  // From the near plane through the screen point; orthographic rays all run
  // along forward.
  Ray ScreenPointToRay(Vec2 screen) const;
  // Whether any of the sphere lies inside the view: between the clip planes
  // and within the rectangle (orthographic) or the four sides of the frustum.
  bool sees(Vec3 centre, float radius) const;

  // The direction the camera looks along, and its up and right.
  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;

  float worldUnitsPerPixel() const;
  float aspect() const;
  // What this screen shows: half its height, and its width and height, in
  // world units. Orthographic only.
  float visibleHalfHeight() const;
  Vec2 visibleSize() const;
  // Perspective: the vertical angle this screen shows, degrees (fieldOfView,
  // or more on a screen narrower than minHorizontalFieldOfView asks for).
  float verticalFieldOfView() const;

 private:
  // Perspective: the direction through a screen point, with length 1 along
  // forward (so a point at depth d lies d times it from the camera).
  Vec3 throughScreen(Vec2 screen) const;
  float tanHalfVertical() const;
};

}  // namespace ps
