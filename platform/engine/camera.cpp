/*
 * Converts between screen pixels and world space for a flat or a perspective view, and tests what
 * the camera can see. The flat view rests on visibleHalfHeight(), the perspective one on
 * tanHalfVertical(); both widen the view on narrow screens, and the conversions, rays and sees()
 * all draw on them, so they agree on what is visible. Screen points count from the bottom left, y
 * up.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void Camera::describe(Fields<Camera>& f) {
  f.doc("What the screen shows of the world; the one tagged \"MainCamera\" draws the scene.");
  f.field("orthographicSize", &Camera::orthographicSize, "Half the visible height in world units, at least.");
  f.field("minVisibleWidth", &Camera::minVisibleWidth,
          "Least visible width in world units; narrower screens see more height. 0: none.");
  f.field("backgroundColor", &Camera::backgroundColor, "Colour behind everything.");
  f.field("orthographic", &Camera::orthographic,
          "true: a flat view along z (the 2D game's); false: perspective along the object's forward.");
  f.field("fieldOfView", &Camera::fieldOfView, "Perspective only: the vertical angle seen, degrees.");
  f.field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView,
          "Perspective only: the least horizontal angle seen, degrees; narrower screens see a taller view. 0: none.");
  f.field("nearClipPlane", &Camera::nearClipPlane, "Nearest distance in front of the camera that is seen.");
  f.field("farClipPlane", &Camera::farClipPlane, "Farthest distance in front of the camera that is seen.");
}

Vec3 Camera::forward() const { return gameObject().transform().rotation().rotate({0, 0, 1}); }
Vec3 Camera::up() const { return gameObject().transform().rotation().rotate({0, 1, 0}); }
Vec3 Camera::right() const { return gameObject().transform().rotation().rotate({1, 0, 0}); }

float Camera::aspect() const {
  const Runtime& r = gameObject().runtime();
  // A screen without height counts as square, which avoids dividing by zero.
  return r.screenHeight() > 0 ? static_cast<float>(r.screenWidth()) / static_cast<float>(r.screenHeight()) : 1.f;
}

float Camera::visibleHalfHeight() const {
  const float a = aspect();
  // With size 5 and a least width of 12 at aspect 0.5, the half height becomes 12, so the view is
  // 24 high and 12 wide.
  return a > 0.f ? std::max(orthographicSize, minVisibleWidth * 0.5f / a) : orthographicSize;
}

Vec2 Camera::visibleSize() const {
  float h = 2.f * visibleHalfHeight();
  return {h * aspect(), h};
}

float Camera::worldUnitsPerPixel() const {
  int h = gameObject().runtime().screenHeight();
  // Zero without a screen; WorldToScreenPoint3() tests for it before dividing.
  return h > 0 ? 2.f * visibleHalfHeight() / static_cast<float>(h) : 0.f;
}

float Camera::tanHalfVertical() const {
  const float least = std::tan(fieldOfView * 0.5f * kDegToRad);
  const float a = aspect();
  if (minHorizontalFieldOfView <= 0.f || a <= 0.f) return least;
  // A least horizontal angle of 90 at aspect 0.5 gives 1 / 0.5 = 2, about 127 degrees vertically.
  // The cap at 179 keeps the tangent positive and finite.
  return std::max(least, std::tan(std::min(minHorizontalFieldOfView, 179.f) * 0.5f * kDegToRad) / a);
}

float Camera::verticalFieldOfView() const {
  const float t = tanHalfVertical();
  // An angle that was not widened is returned as set, without rounding from a trip through tan and
  // atan.
  return t > std::tan(fieldOfView * 0.5f * kDegToRad) ? 2.f * std::atan(t) / kDegToRad : fieldOfView;
}

// The result is not of unit length: its part along forward() is 1, so multiplying it by a depth
// gives the point at that depth.
Vec3 Camera::throughScreen(Vec2 screen) const {
  const Runtime& r = gameObject().runtime();
  const float w = static_cast<float>(std::max(1, r.screenWidth())), h = static_cast<float>(std::max(1, r.screenHeight()));
  const float tanHalf = tanHalfVertical();
  // Maps pixels to -1..1 across the screen, with the centre at 0.
  const float nx = screen.x / w * 2.f - 1.f, ny = screen.y / h * 2.f - 1.f;
  return forward() + right() * (nx * tanHalf * aspect()) + up() * (ny * tanHalf);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 c = gameObject().transform().position();
  if (!orthographic) {
    // Meets the world plane z = 0: from z = -10 looking straight along z, d.z is 1 and t is 10. If
    // that fails, the point on the near plane is returned.
    const Vec3 d = throughScreen(screen);
    // Only a plane in front of the camera, beyond the near plane, is met.
    if (std::fabs(d.z) > 1e-6f) {
      const float t = -c.z / d.z;
      if (t >= nearClipPlane) return c + d * t;
    }
    return c + d * nearClipPlane;
  }
  const Runtime& r = gameObject().runtime();
  float k = worldUnitsPerPixel();
  return {c.x + (screen.x - r.screenWidth() * 0.5f) * k, c.y + (screen.y - r.screenHeight() * 0.5f) * k, c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // Here screen.z is the depth in front of the camera, not the distance along the slanted ray.
  if (!orthographic) return gameObject().transform().position() + throughScreen(screen.xy()) * screen.z;
  return ScreenToWorldPoint(screen.xy()) + forward() * screen.z;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint3(world).xy(); }

Vec3 Camera::WorldToScreenPoint3(Vec3 world) const {
  const Runtime& r = gameObject().runtime();
  const Vec3 c = gameObject().transform().position();
  const float depth = Vec3::dot(world - c, forward());
  if (!orthographic) {
    const float tanHalf = tanHalfVertical();
    // A point level with the camera has no place on the screen; the depth is still returned. A
    // negative depth tells the caller that the point lies behind.
    if (std::fabs(depth) < 1e-6f || tanHalf <= 0.f) return {0.f, 0.f, depth};
    const Vec3 d = world - c;
    // Undoes throughScreen(): dividing by the depth and the half extents brings the offset back to
    // -1..1.
    const float nx = Vec3::dot(d, right()) / (depth * tanHalf * aspect());
    const float ny = Vec3::dot(d, up()) / (depth * tanHalf);
    return {(nx + 1.f) * 0.5f * r.screenWidth(), (ny + 1.f) * 0.5f * r.screenHeight(), depth};
  }
  float k = worldUnitsPerPixel();
  if (k == 0.f) return {0.f, 0.f, depth};
  return {(world.x - c.x) / k + r.screenWidth() * 0.5f, (world.y - c.y) / k + r.screenHeight() * 0.5f, depth};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // Flat-view rays are all parallel and differ only in origin.
  if (orthographic) return {ScreenToWorldPoint(Vec3{screen.x, screen.y, nearClipPlane}), forward()};
  const Vec3 d = throughScreen(screen);
  // The unnormalized direction puts the origin on the near plane at every pixel; only the returned
  // direction is normalized.
  return {gameObject().transform().position() + d * nearClipPlane, d.normalized()};
}

bool Camera::sees(Vec3 centre, float radius) const {
  const Vec3 d = centre - gameObject().transform().position();
  const Vec3 f = forward();
  const float depth = Vec3::dot(d, f);
  // The radius counts on both sides, so a sphere that straddles the near or far plane still
  // passes.
  if (depth + radius < nearClipPlane || depth - radius > farClipPlane) return false;
  if (orthographic) {
    const Vec2 half = visibleSize() * 0.5f;
    // Tests against a rectangle grown by the radius, so a sphere just off a corner may still count
    // as seen.
    return std::fabs(d.x) - radius <= half.x && std::fabs(d.y) - radius <= half.y;
  }
  // Each side of the frustum as a plane through the camera with its normal
  // pointing in: the sphere is out when its centre lies more than its radius
  // outside any of them.
  const float ty = tanHalfVertical(), tx = ty * aspect();
  const Vec3 r = right(), u = up();
  auto outside = [&](Vec3 side, float t) {
    // With t = 1, a centre 10 deep and 12 to the right gives 10 - 12 = -2, about 1.41 outside the
    // plane: radius 1 is out, radius 2 is not. Scaling the radius by the length saves normalizing
    // the normal.
    const Vec3 inward = f * t - side;
    return Vec3::dot(d, inward) < -radius * inward.magnitude();
  };
  return !(outside(r, tx) || outside(-r, tx) || outside(u, ty) || outside(-u, ty));
}

}  // namespace ps
