/*
 * Intersects a camera ray with a plane of constant z.
 */
#include "boxmode/throw_plane.h"

#include <cmath>

#include "platform/engine/camera.h"

namespace ps::boxmode {

Vec3 throwPlanePoint(const Camera& camera, Vec2 screen, float planeZ) {
  const Ray ray = camera.ScreenPointToRay(screen);
  if (std::fabs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y, planeZ};
  // Origin z -10, direction z 0.5 and planeZ 0 give 20.
  const Vec3 p = ray.pointAt((planeZ - ray.origin.z) / ray.direction.z);
  return {p.x, p.y, planeZ};
}

}  // namespace ps::boxmode
