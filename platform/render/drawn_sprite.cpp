// How a SpriteRenderer is drawn: its picture on the object, in both views.
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/paint3d.h"

namespace ps {
namespace {

// The world size to draw a picture at: `wanted`, where a zero part follows
// the other through the picture's proportions, and both zero mean the
// picture's own size. The views and the bounds all fit it so.
Vec2 fitSize(Vec2 wanted, Vec2 own) {
  if (wanted.x != 0.f && wanted.y != 0.f) return wanted;
  if (wanted.x == 0.f && wanted.y == 0.f) return own;
  if (own.x <= 0.f || own.y <= 0.f) return wanted;
  if (wanted.x == 0.f) return {wanted.y * own.x / own.y, wanted.y};
  return {wanted.x, wanted.x * own.y / own.x};
}

Vec2 ownSize(const SpriteRenderer& s) { return {s.sprite.worldWidth(), s.sprite.worldHeight()}; }

// Beyond this many tiles a picture is stretched instead: a tiny tile over a
// huge area is a data mistake, and drawing it would stall the frame.
constexpr int kMaxTiles = 4096;

// Where the pieces of one axis go when a picture of `tile` is repeated over
// `length` from its start: [from, to) in local units and the share of the
// tile each piece shows.
struct Piece {
  float from, to, share;
};
void pieces(float length, float tile, std::vector<Piece>& out) {
  out.clear();
  float sign = length < 0.f ? -1.f : 1.f;
  length = std::fabs(length);
  for (float at = 0.f; at < length - 1e-6f; at += tile) {
    float to = std::min(at + tile, length);
    // SDL refuses a whole batch over one texture coordinate a rounding
    // error past 1.
    out.push_back({sign * at, sign * to, std::min(1.f, (to - at) / tile)});
  }
}

bool hasPicture(const SpriteRenderer& s) { return static_cast<bool>(s.sprite); }

// Where a sprite's picture lies in the world, the same for both views: its
// fitted size, its lower-left corner in local units (the pivot at the
// object), and the object's pose, flipped along x when asked.
struct Placement {
  explicit Placement(const SpriteRenderer& s)
      : own(ownSize(s)), full(fitSize(s.size, own)), x0(-s.pivot.x * full.x), y0(-s.pivot.y * full.y) {
    const Transform& t = s.gameObject().transform();
    pos = t.position();
    rot = t.rotation();
    scale = t.lossyScale();
    if (s.flipX) scale.x = -scale.x;
  }
  // A local point of the picture in the world.
  Vec3 at(float lx, float ly) const { return pos + rot.rotate({scale.x * lx, scale.y * ly, 0.f}); }

  Vec2 own, full;
  float x0, y0;
  Vec3 pos;
  Quat rot;
  Vec3 scale;
};

void draw2D(Paint2D& p, const SpriteRenderer& s) {
  SDL_Texture* tex = p.texture(s.sprite);
  if (!tex) return;
  const Placement place(s);
  const Vec2 own = place.own, full = place.full;
  const float x0 = place.x0, y0 = place.y0;
  const SDL_Color col = sdlColor(s.color);
  auto corner = [&](float lx, float ly, float u, float w) { return SDL_Vertex{p.px(place.at(lx, ly).xy()), col, {u, w}}; };

  // Texture rows run top down, the picture's local y runs up.
  auto piece = [&](float ax, float ay, float bx, float by, float u0, float u1, float vTop, float vBottom) {
    p.quad(tex, {corner(ax, ay, u0, vBottom), corner(bx, ay, u1, vBottom), corner(bx, by, u1, vTop), corner(ax, by, u0, vTop)});
  };

  const Vec2 tile = fitSize(s.tileSize, own);
  const bool tiling = s.tiled && tile.x > 0.f && tile.y > 0.f &&
                      std::ceil(std::fabs(full.x) / tile.x) * std::ceil(std::fabs(full.y) / tile.y) <= kMaxTiles;
  if (!tiling) {
    piece(x0, y0, x0 + full.x, y0 + full.y, 0.f, 1.f, 0.f, 1.f);
  } else {
    static thread_local std::vector<Piece> across, up;
    pieces(full.x, tile.x, across);
    pieces(full.y, tile.y, up);
    for (const Piece& py : up)
      for (const Piece& px : across)
        piece(x0 + px.from, y0 + py.from, x0 + px.to, y0 + py.to, 0.f, px.share, 1.f - py.share, 1.f);
  }
}

void draw3D(Paint3D& p, const SpriteRenderer& s) {
  const Paint3D::Texture tex = p.picture(s.sprite);
  if (!tex) return;
  const Placement place(s);
  const Vec2 own = place.own, full = place.full;
  const float x0 = place.x0, y0 = place.y0;
  auto at = [&](float lx, float ly) { return place.at(lx, ly); };
  const Vec3 q[4] = {at(x0, y0), at(x0 + full.x, y0), at(x0 + full.x, y0 + full.y), at(x0, y0 + full.y)};
  const Vec2 tile = fitSize(s.tileSize, own);
  const bool tiling = s.tiled && tile.x > 0.f && tile.y > 0.f;
  // Tiles repeat from the lower left, as in 2D.
  p.parts.quad(q, s.color, 0, 0, tiling ? full.x / tile.x : 1.f, tiling ? full.y / tile.y : 1.f);
  p.drawParts(tex);
}

std::optional<BoundingSphere> boundsOf(const SpriteRenderer& s) {
  if (!s.sprite) return std::nullopt;
  const Vec2 size = fitSize(s.size, ownSize(s));
  return flatBoxBounds(s.gameObject().transform(), {-s.pivot.x * size.x, -s.pivot.y * size.y}, size);
}

}  // namespace

void SpriteRenderer::drawn(Drawing<SpriteRenderer>& d) {
  d.sortedBy<&SpriteRenderer::sortingOrder>().shows<hasPicture>().in2D<draw2D>().in3D<draw3D>().bounds<boundsOf>();
}

}  // namespace ps
