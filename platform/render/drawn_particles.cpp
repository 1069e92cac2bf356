// How a ParticleSystem is drawn: a quad for each particle, turned with it,
// in both views (in 3D facing the camera). In 2D the quads join the batch
// of triangles over the same picture: a fan's air is some fifteen puffs, and
// a level's fans are drawn together in one call. SDL's software renderer
// copies each from a picture kept at its size and turn instead (see
// copy_cache.h).
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/paint3d.h"

namespace ps {
namespace {

bool hasParticles(const ParticleSystem& ps) { return !ps.particles().empty(); }

// The share of a particle's size across and up: the picture's proportions
// inside a square of that size.
Vec2 shapeOf(const ParticleSystem& ps) {
  const float aspect = ps.sprite && ps.sprite.worldHeight() > 0.f ? ps.sprite.worldWidth() / ps.sprite.worldHeight() : 1.f;
  return aspect >= 1.f ? Vec2{1.f, 1.f / aspect} : Vec2{aspect, 1.f};
}

void draw2D(Paint2D& p, const ParticleSystem& ps) {
  SDL_Texture* tex = p.texture(ps.sprite);
  const Vec2 shape = shapeOf(ps);
  for (const auto& pt : ps.particles()) {
    const float size = pt.size(ps) * p.view.perUnit;
    if (size <= 0.f) continue;
    // The world's angle runs anticlockwise, the screen's clockwise.
    p.particle(tex, p.px(pt.position), size * shape.x, size * shape.y, -pt.angle, -(pt.angle - pt.spin * pt.age),
               sdlColor(pt.color(ps)));
  }
}

void draw3D(Paint3D& p, const ParticleSystem& ps) {
  const Vec2 shape = shapeOf(ps);
  const Vec3 right = p.right, up = p.up;
  const float z = ps.gameObject().transform().position().z;
  for (const auto& pt : ps.particles()) {
    const float half = pt.size(ps) * 0.5f;
    if (half <= 0.f) continue;
    const float a = pt.angle * kDegToRad, c = std::cos(a), s = std::sin(a);
    const Vec3 ax = (right * c + up * s) * (half * shape.x), ay = (up * c - right * s) * (half * shape.y);
    const Vec3 centre{pt.position.x, pt.position.y, z};
    const Vec3 q[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    p.parts.quad(q, pt.color(ps));
  }
  p.drawParts(p.picture(ps.sprite));
}

std::optional<BoundingSphere> boundsOf(const ParticleSystem& ps) {
  const float z = ps.gameObject().transform().position().z;
  std::vector<Vec3> points;
  points.reserve(ps.particles().size());
  for (const auto& pt : ps.particles()) points.push_back({pt.position.x, pt.position.y, z});
  return boundsAround(points, std::max(ps.startSize, ps.endSize) * 0.75f);
}

}  // namespace

void ParticleSystem::drawn(Drawing<ParticleSystem>& d) {
  d.sortedBy<&ParticleSystem::sortingOrder>().shows<hasParticles>().in2D<draw2D>().in3D<draw3D>().bounds<boundsOf>();
}

}  // namespace ps
