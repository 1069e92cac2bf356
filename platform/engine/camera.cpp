#include "platform/engine/camera.h"

#include <algorithm>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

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

float Camera::worldUnitsPerPixel() const {
  int h = gameObject().runtime().screenHeight();
  return h > 0 ? 2.f * visibleHalfHeight() / static_cast<float>(h) : 0.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Runtime& r = gameObject().runtime();
  Vec3 c = gameObject().transform().position();
  float k = worldUnitsPerPixel();
  return {c.x + (screen.x - r.screenWidth() * 0.5f) * k, c.y + (screen.y - r.screenHeight() * 0.5f) * k, c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Runtime& r = gameObject().runtime();
  Vec3 c = gameObject().transform().position();
  float k = worldUnitsPerPixel();
  if (k == 0.f) return {};
  return {(world.x - c.x) / k + r.screenWidth() * 0.5f, (world.y - c.y) / k + r.screenHeight() * 0.5f};
}

}  // namespace ps
