#pragma once
// Where a drawn part lies in the world, as a sphere around all of it: what the
// visibility watch asks the camera about. Each drawn kind gives its own (see
// drawn_kinds.h); these are the shapes they are made of.
#include <algorithm>
#include <optional>

#include "core/vec.h"

namespace ps {

class Transform;

struct BoundingSphere {
  Vec3 centre;
  float radius = 0.f;
};

// Around a set of points, each `pad` thick: the middle of their box and the
// farthest of them from it. Nothing for no points.
template <class Points>
std::optional<BoundingSphere> boundsAround(const Points& points, float pad) {
  if (points.empty()) return std::nullopt;
  Vec3 lo = points.front(), hi = lo;
  for (const Vec3& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const Vec3 mid = (lo + hi) * 0.5f;
  float r = 0.f;
  for (const Vec3& p : points) r = std::max(r, Vec3::distance(p, mid));
  return BoundingSphere{mid, r + std::max(0.f, pad)};
}

// A flat box of `size` in the object's plane with its lower left at `offset`.
BoundingSphere flatBoxBounds(const Transform& t, Vec2 offset, Vec2 size);

}  // namespace ps
