#include "platform/render/paint2d.h"

#include "platform/render/copy_cache.h"
#include "platform/render/renderer.h"

namespace ps {
namespace {

// SDL's software renderer takes two triangles that make an upright rectangle
// for one picture copy, but takes the picture's axes to be the screen's: a
// picture turned a quarter would come out mirrored. Such a pair gets corners
// of its own, which SDL then draws as two plain triangles.
bool quarterTurned(const SDL_Vertex& from, const SDL_Vertex& alongU) {
  return std::fabs(alongU.position.y - from.position.y) > std::fabs(alongU.position.x - from.position.x);
}

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Turns a kept copy is made at, in steps of a whole turn. A sprite turned
// (a fan's blades) is drawn in steps of 3 degrees: its edge, some 30 pixels
// out, lands within a pixel of its place. A particle, small and short
// lived, in steps of 7.5 degrees: fewer copies to make for each size it
// passes through.
constexpr int kSpriteSteps = 120;
constexpr int kParticleSteps = 48;

}  // namespace

SDL_Texture* Paint2D::texture(const Sprite& sprite) { return renderer_.texture(sprite); }

void Paint2D::quad(SDL_Texture* tex, const SDL_Vertex (&q)[4]) {
  // A picture on a rectangle in one colour is copied (turned as need be)
  // rather than drawn as triangles: SDL's software triangles lose the
  // texture's mapping on big pictures (a background comes out torn, a wide
  // one can crash), and they are slow besides.
  const SDL_FPoint a = q[0].position, b = q[1].position, d = q[3].position;
  const SDL_FPoint e1{b.x - a.x, b.y - a.y}, e2{d.x - a.x, d.y - a.y};
  const float l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
  const bool rectangle = l1 > 0.f && l2 > 0.f && std::fabs(e1.x * e2.x + e1.y * e2.y) <= 1e-3f * l1 * l2;
  if (tex && rectangle && sameColour(q[0].color, q[1].color) && sameColour(q[0].color, q[2].color) &&
      sameColour(q[0].color, q[3].color)) {
    flush();
    ++calls_;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = q[0].tex_coord.x, u1 = q[1].tex_coord.x, vTop = q[3].tex_coord.y, vBottom = q[0].tex_coord.y;
    auto texels = [](float share, int size) { return static_cast<int>(std::lround(share * static_cast<float>(size))); };
    SDL_Rect src{texels(std::min(u0, u1), tw), texels(std::min(vTop, vBottom), th), texels(std::fabs(u1 - u0), tw),
                 texels(std::fabs(vBottom - vTop), th)};
    if (src.w <= 0 || src.h <= 0) return;
    // The copy is turned so that the picture's x runs along e1. Its rows then
    // run along e1 turned a quarter towards the screen's y; when the
    // picture's top (e2) lies that way too, the copy is upside down.
    const double angle = std::atan2(e1.y, e1.x) * kRadToDeg;
    const SDL_FPoint rowsRun{-e1.y, e1.x};
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) flip ^= SDL_FLIP_HORIZONTAL;
    if ((rowsRun.x * e2.x + rowsRun.y * e2.y > 0.f) != (vBottom < vTop)) flip ^= SDL_FLIP_VERTICAL;
    const SDL_FPoint centre{a.x + (e1.x + e2.x) * 0.5f, a.y + (e1.y + e2.y) * 0.5f};
    SDL_FRect dst{centre.x - l1 * 0.5f, centre.y - l2 * 0.5f, l1, l2};
    if (std::fabs(std::sin(angle * kDegToRad)) < 1e-3) {
      // Upright copies end on whole pixels, or SDL rounds the position and
      // the size each its own way and leaves a hairline between tiles.
      float left = std::round(dst.x), top = std::round(dst.y);
      dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
      if (dst.w <= 0.f || dst.h <= 0.f) return;
    }
    const SDL_Color c = q[0].color;
    if (copies_ && kept(tex, src, static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h)),
                        {dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, angle, kSpriteSteps, flip, c, false))
      return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    if (std::fabs(angle) < 0.01 && flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_.sdl(), tex, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_.sdl(), tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Overlays may copy the same texture and expect it untinted.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  triangles(tex, q);
}

bool Paint2D::kept(SDL_Texture* tex, const SDL_Rect& part, int w, int h, SDL_FPoint centre, double angle, int steps,
                   int flip, SDL_Color c, bool bakeAlpha) {
  if (c.a == 0) return true;
  int step = static_cast<int>(std::lround(angle / 360.0 * steps)) % steps;
  if (step < 0) step += steps;
  // A particle fades through every alpha on its way out: 32 steps of it
  // look smooth and keep the copies of a size few.
  const int alpha = bakeAlpha ? static_cast<int>(std::lround(c.a * 32 / 255.0)) * 255 / 32 : 255;
  if (alpha == 0) return true;
  const CopyCache::Copy copy = copies_->get({tex, part, w, h, step, steps, flip, alpha});
  if (!copy.texture) return false;
  if (bakeAlpha) c.a = 255;
  // Copies are drawn at once; the triangles queued before go first.
  flush();
  const SDL_Rect dst{static_cast<int>(std::lround(centre.x - copy.w * 0.5f)),
                     static_cast<int>(std::lround(centre.y - copy.h * 0.5f)), copy.w, copy.h};
  // Each copy's own tint: a kept copy is drawn by no one else.
  SDL_SetTextureColorMod(copy.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(copy.texture, c.a);
  SDL_RenderCopy(renderer_.sdl(), copy.texture, nullptr, &dst);
  return true;
}

void Paint2D::particle(SDL_Texture* tex, SDL_FPoint centre, float w, float h, float angle, float bornAt,
                       SDL_Color col) {
  if (copies_ && tex) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    if (pw <= 0 || ph <= 0) return;
    const bool round = renderer_.looksAlikeTurned(tex);
    if (kept(tex, {0, 0, tw, th}, pw, ph, centre, round ? bornAt : angle, round ? 4 : kParticleSteps,
             SDL_FLIP_NONE, col, true)) {
      ++calls_;
      return;
    }
  }
  const float a = angle * kDegToRad, c = std::cos(a) * 0.5f, s = std::sin(a) * 0.5f;
  // Half the sides along the picture's x and y, turned on the screen.
  const SDL_FPoint ax{c * w, s * w}, ay{-s * h, c * h};
  auto at = [&](float x, float y) { return SDL_FPoint{centre.x + ax.x * x + ay.x * y, centre.y + ax.y * x + ay.y * y}; };
  triangles(tex, {{at(-1, 1), col, {0.f, 1.f}}, {at(1, 1), col, {1.f, 1.f}}, {at(1, -1), col, {1.f, 0.f}},
                  {at(-1, -1), col, {0.f, 0.f}}});
}

void Paint2D::batchOver(SDL_Texture* tex) {
  if (tex != batch_) flush();
  batch_ = tex;
}

void Paint2D::triangles(SDL_Texture* tex, const SDL_Vertex (&q)[4]) {
  batchOver(tex);
  int base = static_cast<int>(vertices_.size());
  if (quarterTurned(q[0], q[1])) {
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(vertices_.size())), vertices_.push_back(q[i]);
    return;
  }
  vertices_.insert(vertices_.end(), q, q + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Paint2D::flush() {
  if (vertices_.empty()) return;
  ++calls_;
  renderer_.drawTriangles(batch_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

void Paint2D::strip(const std::vector<StripPoint>& pts, SDL_Texture* tex) {
  const std::size_t n = pts.size();
  if (n < 2) return;
  // The strip's own corners index from the start of the batch: it is drawn
  // alone.
  flush();
  batch_ = tex;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 back = i > 0 ? (pts[i].position - pts[i - 1].position).normalized() : Vec2{};
    Vec2 ahead = i + 1 < n ? (pts[i + 1].position - pts[i].position).normalized() : Vec2{};
    Vec2 dir = (back + ahead).normalized();
    if (dir == Vec2{}) dir = ahead == Vec2{} ? back : ahead;  // the line doubles back on itself
    Vec2 normal{-dir.y, dir.x};
    // Where two pieces meet at an angle, the corner is pushed out so that
    // both keep their width, but never beyond twice it, or a sharp turn
    // would throw a spike.
    float stretch = 1.f;
    if (i > 0 && i + 1 < n) {
      float c = Vec2::dot(normal, Vec2{-ahead.y, ahead.x});
      stretch = c > 0.5f ? 1.f / c : 2.f;
    }
    Vec2 side = normal * (pts[i].width * 0.5f * stretch);
    SDL_Color col = sdlColor(pts[i].color);
    vertices_.push_back({px(pts[i].position + side), col, {pts[i].u, 0.f}});
    vertices_.push_back({px(pts[i].position - side), col, {pts[i].u, 1.f}});
  }
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    const std::size_t a = 2 * static_cast<std::size_t>(i);
    if (tex && quarterTurned(vertices_[a], vertices_[a + 2])) {
      for (std::size_t k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) {
        indices_.push_back(static_cast<int>(vertices_.size()));
        SDL_Vertex copy = vertices_[k];  // push_back may move the array
        vertices_.push_back(copy);
      }
      continue;
    }
    for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(2 * i + k);
  }
  flush();
}

}  // namespace ps
