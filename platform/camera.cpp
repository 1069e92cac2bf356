#include "platform/camera.h"

#include <algorithm>

#include "platform/field_codecs.h"
#include "platform/runtime.h"

namespace ps {

void Camera::describe(Fields<Camera>& f) {
  f.doc("Orthographic camera; the one tagged \"MainCamera\" draws the scene.");
  f.field("orthographicSize", &Camera::orthographicSize, "Half the visible height in world units, at least.");
  f.field("minVisibleWidth", &Camera::minVisibleWidth,
          "Least visible width in world units; narrower screens see more height. 0: none.");
  f.field("backgroundColor", &Camera::backgroundColor, "Colour behind everything.");
}

float Camera::aspect() const {
  const Runtime& r = gameObject().runtime();
  return r.screenHeight() > 0 ? static_cast<float>(r.screenWidth()) / static_cast<float>(r.screenHeight()) : 1.f;
}

float Camera::visibleHalfHeight() const {
  const float a = aspect();
  return a > 0.f ? std::max(orthographicSize, minVisibleWidth * 0.5f / a) : orthographicSize;
}

Vec2 Camera::visibleSize() const {
  float h = 2.f * visibleHalfHeight();
  return {h * aspect(), h};
}

float Camera::worldUnitsPerPixel() const { return static_cast<float>(unitsPerPixel()); }

// Worked out in double precision: a replay's world point goes to the screen
// and back to the world through these two, and the closer that round trip
// comes to where it started, the less a shot depends on the screen's size.
double Camera::unitsPerPixel() const {
  int h = gameObject().runtime().screenHeight();
  return h > 0 ? 2.0 * visibleHalfHeight() / h : 0.0;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Runtime& r = gameObject().runtime();
  const Vec3 c = gameObject().transform().position();
  const double k = unitsPerPixel();
  return {static_cast<float>(c.x + (screen.x - r.screenWidth() * 0.5) * k),
          static_cast<float>(c.y + (screen.y - r.screenHeight() * 0.5) * k), c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Runtime& r = gameObject().runtime();
  const Vec3 c = gameObject().transform().position();
  const double k = unitsPerPixel();
  if (k == 0.0) return {};
  return {static_cast<float>((world.x - c.x) / k + r.screenWidth() * 0.5),
          static_cast<float>((world.y - c.y) / k + r.screenHeight() * 0.5)};
}

}  // namespace ps
