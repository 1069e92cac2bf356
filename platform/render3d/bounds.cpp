/*
 * Works out a sphere in world space around what a component draws, with one worldBounds overload
 * per kind of component. Lines, trails and particles hand their points to around(), while text and
 * sprites work out a rectangle in the object's own plane and hand it to flatBox(). Nothing is kept
 * between calls.
 */
#include "platform/render3d/bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"

namespace ps {
namespace {

// Around a set of points, each `pad` thick: the middle of their box and the
// farthest of them from it.
template <class Points>
std::optional<BoundingSphere> around(const Points& points, float pad) {
  if (points.empty()) return std::nullopt;
  Vec3 lo = points.front(), hi = lo;
  for (const Vec3& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Points (0, 0, 0), (4, 0, 0) and (2, 3, 0) give the middle (2, 1.5, 0) and a radius of 2.5.
  const Vec3 mid = (lo + hi) * 0.5f;
  float r = 0.f;
  for (const Vec3& p : points) r = std::max(r, Vec3::distance(p, mid));
  return BoundingSphere{mid, r + std::max(0.f, pad)};
}

// A flat box of `size` with its lower left at `offset`, on the object.
BoundingSphere flatBox(const Transform& t, Vec2 offset, Vec2 size) {
  const Vec3 s = t.lossyScale();
  const Vec3 mid = t.transformPoint({offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0.f});
  // Half the scaled diagonal, so a 4 by 3 box at scale 1 gets 2.5. Squaring drops the sign of a
  // mirrored scale.
  const float r = 0.5f * std::hypot(size.x * s.x, size.y * s.y);
  return {mid, r};
}

}  // namespace

std::optional<BoundingSphere> worldBounds(const MeshRenderer& m) {
  const Transform& t = m.gameObject().transform();
  // Half the diagonal of a box with the scale as its sides: (2, 2, 1) gives 1.5. This holds a mesh
  // reaching from -0.5 to 0.5 on each axis.
  return BoundingSphere{t.position(), 0.5f * t.lossyScale().magnitude()};
}

std::optional<BoundingSphere> worldBounds(const TextMesh& tm) {
  if (tm.text.empty()) return std::nullopt;
  const Vec2 size = tm.estimatedSize();
  return flatBox(tm.gameObject().transform(), tm.anchorOffset(size), size);
}

std::optional<BoundingSphere> worldBounds(const SpriteRenderer& s) {
  if (!s.sprite) return std::nullopt;
  Vec2 own{s.sprite.worldWidth(), s.sprite.worldHeight()}, size = s.size;
  // As the drawing fits it: a zero part follows the other in the picture's shape.
  if (size.x == 0.f && size.y == 0.f)
    size = own;
  else if (size.x == 0.f && own.y > 0.f)
    size.x = size.y * own.x / own.y;
  else if (size.y == 0.f && own.x > 0.f)
    size.y = size.x * own.y / own.x;
  // A size of (0, 2) with a 4 by 1 picture has become (8, 2) here; a pivot of (0.5, 0.5) then puts
  // the lower left at (-4, -1).
  return flatBox(s.gameObject().transform(), {-s.pivot.x * size.x, -s.pivot.y * size.y}, size);
}

std::optional<BoundingSphere> worldBounds(const LineRenderer& l) {
  return around(l.worldPoints(), std::max(l.startWidth, l.endWidth) * 0.5f);
}

std::optional<BoundingSphere> worldBounds(const TrailRenderer& tr) {
  std::vector<Vec3> points;
  points.reserve(tr.points().size() + 1);
  for (const auto& p : tr.points()) points.push_back(p.position);
  // An emitting trail reaches up to the object itself, so it has bounds even before its first
  // point.
  if (tr.emitting) points.push_back(tr.gameObject().transform().position());
  return around(points, std::max(tr.startWidth, tr.endWidth) * 0.5f);
}

std::optional<BoundingSphere> worldBounds(const ParticleSystem& ps) {
  const float z = ps.gameObject().transform().position().z;
  std::vector<Vec3> points;
  points.reserve(ps.particles().size());
  for (const auto& p : ps.particles()) points.push_back({p.position.x, p.position.y, z});
  // A square's corner lies about 0.71 of its side from its middle, so 0.75 covers a square
  // particle however it is turned.
  return around(points, std::max(ps.startSize, ps.endSize) * 0.75f);
}

}  // namespace ps
