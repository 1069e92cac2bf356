/*
 * Bounds a flat box by a world sphere: its middle transformed, its radius half the scaled
 * diagonal.
 */
#include "platform/render/bounds.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace ps {

BoundingSphere flatBoxBounds(const Transform& t, Vec2 offset, Vec2 size) {
  const Vec3 s = t.lossyScale();
  const Vec3 mid = t.transformPoint({offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0.f});
  // Size 3 by 4 at scale 1 gives 2.5; a mirrored scale's sign drops out.
  const float r = 0.5f * std::hypot(size.x * s.x, size.y * s.y);
  return {mid, r};
}

}  // namespace ps
