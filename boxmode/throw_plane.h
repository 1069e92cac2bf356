#pragma once
#include "core/vec.h"

namespace ps {

class Camera;

namespace boxmode {

// The point of the throw plane (z = planeZ, facing the camera) under a screen
// position: where the camera's ray through it meets the plane. Taking the
// x and y of the camera's point at depth 0 instead would give the camera's
// own position for every screen point of a perspective camera; this gives
// that same point for an orthographic camera and the right one for both.
// A ray along the plane never meets it: its start, moved onto the plane.
Vec3 throwPlanePoint(const Camera& camera, Vec2 screen, float planeZ);

}  // namespace boxmode
}  // namespace ps
