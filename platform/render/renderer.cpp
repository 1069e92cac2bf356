#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/engine/saved_file.h"
#include "platform/render/drawing_components.h"
#include "platform/render/picture_file.h"
#include "platform/render/software_display.h"
#include "platform/render/text_cache.h"
#include "platform/render/ui_draw.h"

namespace ps {
namespace {

SDL_Color sdlColor(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Beyond this many tiles a picture is stretched instead: a tiny tile over a
// huge area is a data mistake, and drawing it would stall the frame.
constexpr int kMaxTiles = 4096;

// The world size to draw a picture at: `wanted`, where a zero part follows
// the other through the picture's proportions, and both zero mean the
// picture's own size.
Vec2 fitSize(Vec2 wanted, Vec2 own) {
  if (wanted.x != 0.f && wanted.y != 0.f) return wanted;
  if (wanted.x == 0.f && wanted.y == 0.f) return own;
  if (own.x <= 0.f || own.y <= 0.f) return wanted;
  if (wanted.x == 0.f) return {wanted.y * own.x / own.y, wanted.y};
  return {wanted.x, wanted.x * own.y / own.x};
}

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

// SDL's software renderer takes two triangles that make an upright rectangle
// for one picture copy, but takes the picture's axes to be the screen's: a
// picture turned a quarter would come out mirrored. Such a pair gets corners
// of its own, which SDL then draws as two plain triangles.
bool quarterTurned(const SDL_Vertex& from, const SDL_Vertex& alongU) {
  return std::fabs(alongU.position.y - from.position.y) > std::fabs(alongU.position.x - from.position.x);
}

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// World to SDL pixels through the main camera.
struct Renderer::View {
  float cx, cy, perUnit, halfW, halfH;
  SDL_FPoint px(Vec2 w) const { return {(w.x - cx) * perUnit + halfW, halfH - (w.y - cy) * perUnit}; }
};

Renderer::Renderer(Runtime& runtime, SDL_Window* window)
    : runtime_(runtime), window_(window), width_(runtime.screenWidth()), height_(runtime.screenHeight()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (window_) {
    // Where OpenGL could only be drawn on the processor (a virtual display),
    // SDL's own software renderer draws straight into the window, as a
    // headless run draws into its picture: OpenGL there would cost some
    // 70 MB of LLVM and a slower start for no faster frame. SDL would
    // otherwise show even a software renderer's frame through OpenGL.
    if (openGLIsSoftwareOnly(window_)) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (sdl_) {
      SDL_RendererInfo info;
      // SDL's software renderer says it waits for the display's refresh, but
      // shows its frames at once; the frame loop must keep the pace itself.
      if (SDL_GetRendererInfo(sdl_, &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
      // The game is laid out for the screen size; a window the desktop made
      // bigger or smaller shows it scaled, with bars where the shapes differ.
      SDL_RenderSetLogicalSize(sdl_, width_, height_);
    }
  } else {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
  }
  if (!sdl_) {
    error_ = std::string("cannot draw: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  text_ = std::make_unique<TextCache>(runtime_, sdl_);
}

Renderer::~Renderer() {
  if (runtime_.services().renderer == this) runtime_.services().renderer = nullptr;
  runtime_.assets().forEachSprite([](const SpriteAsset& s) {
    if (s.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(s.texture));
    s.texture = nullptr;
  });
  text_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (target_) SDL_FreeSurface(target_);
}

uint32_t Renderer::pixelFormat() const {
  if (target_) return target_->format->format;
  return window_ ? SDL_GetWindowPixelFormat(window_) : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
}

SDL_Texture* Renderer::texture(const Sprite& sprite) {
  if (!sprite || !sdl_) return nullptr;
  const SpriteAsset& a = *sprite.asset;
  if (a.texture) return static_cast<SDL_Texture*>(a.texture);
  if (unreadable_.count(&a)) return nullptr;
  std::string file = runtime_.assets().artPath(a.name).string();
  std::string error;
  SDL_Surface* pic = loadPicture(file, error);
  SDL_Texture* tex = pic ? SDL_CreateTextureFromSurface(sdl_, pic) : nullptr;
  if (pic) SDL_FreeSurface(pic);
  if (!tex) {
    unreadable_.insert(&a);
    runtime_.log().error(pic ? "picture \"" + file + "\" cannot be drawn: " + SDL_GetError() : error);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  a.texture = tex;
  return tex;
}

int Renderer::addOverlay(int order, Overlay draw) {
  int handle = nextHandle_++;
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const OverlayEntry& e) { return o < e.order; });
  overlays_.insert(at, {order, handle, std::move(draw)});
  return handle;
}

void Renderer::removeOverlay(int handle) {
  std::erase_if(overlays_, [handle](const OverlayEntry& e) { return e.handle == handle; });
}

void Renderer::quad(SDL_Texture* tex, const SDL_Vertex (&q)[4]) {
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
    flush(tex);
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
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    if (std::fabs(angle) < 0.01 && flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(sdl_, tex, &src, &dst);
    else
      SDL_RenderCopyExF(sdl_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Overlays may copy the same texture and expect it untinted.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  int base = static_cast<int>(vertices_.size());
  if (quarterTurned(q[0], q[1])) {
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(vertices_.size())), vertices_.push_back(q[i]);
    return;
  }
  vertices_.insert(vertices_.end(), q, q + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::flush(SDL_Texture* tex) {
  drawTriangles(tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

void Renderer::drawTriangles(SDL_Texture* tex, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount) {
  if (count <= 0 || SDL_RenderGeometry(sdl_, tex, vertices, count, indices, indexCount) == 0) return;
  // A refused batch means bad geometry made here; once is enough to see it.
  if (!geometryRefused_) runtime_.log().error(std::string("drawing refused: ") + SDL_GetError());
  geometryRefused_ = true;
}

// --- the frame -----------------------------------------------------------------

void Renderer::draw() {
  if (!sdl_) return;
  Camera* cam = runtime_.mainCamera();
  auto clear = [&] {
    SDL_Color bg = cam ? sdlColor(cam->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(sdl_);
  };
  const bool perspective = cam && !cam->orthographic;
  if (perspective) {
    // Clearing a frame that the world painter's picture then covers whole
    // costs a full-screen fill for nothing; a painter that cannot draw draws
    // nothing, so the clear can wait for its answer. The bars of a resized
    // window are cleared all the same.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    const bool bars = w != width_ || h != height_;
    if (bars) clear();
    if (!(worldPainter_ && worldPainter_(*this, *cam)) && !bars) clear();
  } else {
    clear();
  }

  if (!perspective && cam && cam->worldUnitsPerPixel() > 0.f) {
    Vec3 c = cam->gameObject().transform().position();
    View view{c.x, c.y, 1.f / cam->worldUnitsPerPixel(), width_ * 0.5f, height_ * 0.5f};

    // Only the live drawn parts are visited, kind by kind; the sort puts
    // them back into one order: sorting order, then nearer z on top, then
    // the scene's order (an object made later on top).
    using Item = DrawItem;
    items_.clear();
    auto add = [this](const Component& c, int order, Item::Kind kind) {
      items_.push_back({kind, order, c.gameObject().transform().position().z, c.sceneOrder(), &c});
    };
    for (const SpriteRenderer* s : runtime_.liveComponents<SpriteRenderer>())
      if (s->sprite) add(*s, s->sortingOrder, Item::kSprite);
    for (const LineRenderer* l : runtime_.liveComponents<LineRenderer>()) add(*l, l->sortingOrder, Item::kLine);
    for (const TrailRenderer* t : runtime_.liveComponents<TrailRenderer>()) add(*t, t->sortingOrder, Item::kTrail);
    for (const ParticleSystem* p : runtime_.liveComponents<ParticleSystem>())
      if (!p->particles().empty()) add(*p, p->sortingOrder, Item::kParticles);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;
      return a.at < b.at;
    });
    for (const Item& item : items_) {
      switch (item.kind) {
        case Item::kSprite: drawSprite(static_cast<const SpriteRenderer&>(*item.what), view); break;
        case Item::kLine: drawLine(static_cast<const LineRenderer&>(*item.what), view); break;
        case Item::kTrail: drawTrail(static_cast<const TrailRenderer&>(*item.what), view); break;
        case Item::kParticles: drawParticles(static_cast<const ParticleSystem&>(*item.what), view); break;
      }
    }
  }

  drawCanvases(*this, runtime_, *text_);
  text_->endFrame();

  // An overlay may remove itself (or add another) while it draws.
  std::vector<OverlayEntry> overlays = overlays_;
  for (auto& o : overlays) o.draw(*this);
}

void Renderer::present() {
  if (sdl_ && window_) SDL_RenderPresent(sdl_);
}

void Renderer::drawSprite(const SpriteRenderer& s, const View& v) {
  SDL_Texture* tex = texture(s.sprite);
  if (!tex) return;
  const Vec2 own{s.sprite.worldWidth(), s.sprite.worldHeight()};
  const Vec2 full = fitSize(s.size, own);
  const Transform& t = s.gameObject().transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  Vec3 scale = t.lossyScale();
  if (s.flipX) scale.x = -scale.x;
  const SDL_Color col = sdlColor(s.color);
  auto corner = [&](float lx, float ly, float u, float w) {
    Vec3 p = pos + rot.rotate({scale.x * lx, scale.y * ly, 0.f});
    return SDL_Vertex{v.px(p.xy()), col, {u, w}};
  };
  const float x0 = -s.pivot.x * full.x, y0 = -s.pivot.y * full.y;

  vertices_.clear();
  indices_.clear();
  // Texture rows run top down, the picture's local y runs up.
  auto piece = [&](float ax, float ay, float bx, float by, float u0, float u1, float vTop, float vBottom) {
    quad(tex, {corner(ax, ay, u0, vBottom), corner(bx, ay, u1, vBottom), corner(bx, by, u1, vTop), corner(ax, by, u0, vTop)});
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
  flush(tex);
}

void Renderer::drawStrip(const std::vector<StripPoint>& pts, SDL_Texture* tex, const View& v) {
  const std::size_t n = pts.size();
  if (n < 2) return;
  vertices_.clear();
  indices_.clear();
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
    vertices_.push_back({v.px(pts[i].position + side), col, {pts[i].u, 0.f}});
    vertices_.push_back({v.px(pts[i].position - side), col, {pts[i].u, 1.f}});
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
  flush(tex);
}

void Renderer::drawLine(const LineRenderer& l, const View& v) {
  std::vector<Vec3> world = l.worldPoints();
  // Repeated points have no direction to give the strip its sides.
  strip_.clear();
  float total = 0.f;
  for (const Vec3& p : world) {
    if (!strip_.empty()) {
      float d = Vec2::distance(strip_.back().position, p.xy());
      if (d < 1e-6f) continue;
      total += d;
    }
    strip_.push_back({p.xy(), 0.f, {}, total});
  }
  for (StripPoint& p : strip_) {
    float t = total > 0.f ? std::min(1.f, p.u / total) : 0.f;
    p.u = t;
    p.width = l.startWidth + (l.endWidth - l.startWidth) * t;
    p.color = Color::lerp(l.startColor, l.endColor, t);
  }
  drawStrip(strip_, texture(l.texture), v);
}

void Renderer::drawTrail(const TrailRenderer& tr, const View& v) {
  const double now = runtime_.time().time;
  // Newest first: the trail starts at the object and thins out with age.
  strip_.clear();
  auto add = [&](Vec3 at, double born) {
    if (!strip_.empty() && Vec2::distance(strip_.back().position, at.xy()) < 1e-6f) return;
    float t = tr.time > 0.f ? std::clamp(static_cast<float>((now - born) / tr.time), 0.f, 1.f) : 1.f;
    strip_.push_back({at.xy(), tr.startWidth + (tr.endWidth - tr.startWidth) * t,
                      Color::lerp(tr.startColor, tr.endColor, t), t});
  };
  if (tr.emitting) add(tr.gameObject().transform().position(), now);
  const auto& pts = tr.points();
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) add(it->position, it->born);
  drawStrip(strip_, nullptr, v);
}

void Renderer::drawParticles(const ParticleSystem& ps, const View& v) {
  SDL_Texture* tex = texture(ps.sprite);
  float aspect = ps.sprite && ps.sprite.worldHeight() > 0.f ? ps.sprite.worldWidth() / ps.sprite.worldHeight() : 1.f;
  Vec2 shape = aspect >= 1.f ? Vec2{1.f, 1.f / aspect} : Vec2{aspect, 1.f};
  vertices_.clear();
  indices_.clear();
  for (const auto& p : ps.particles()) {
    float half = p.size(ps) * 0.5f;
    if (half <= 0.f) continue;
    float a = p.angle * kDegToRad, c = std::cos(a), s = std::sin(a);
    Vec2 ax{c * half * shape.x, s * half * shape.x}, ay{-s * half * shape.y, c * half * shape.y};
    SDL_Color col = sdlColor(p.color(ps));
    quad(tex, {{v.px(p.position - ax - ay), col, {0.f, 1.f}}, {v.px(p.position + ax - ay), col, {1.f, 1.f}},
               {v.px(p.position + ax + ay), col, {1.f, 0.f}}, {v.px(p.position - ax + ay), col, {0.f, 0.f}}});
  }
  flush(tex);
}

// --- pictures of the frame ------------------------------------------------------

SDL_Surface* Renderer::capture() {
  if (!sdl_) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  if (w == width_ && h == height_) {
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) == 0) return out;
  } else if (w > 0 && h > 0) {
    // A resized window: read all of it and scale it back to the screen size.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    bool read = whole && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, whole->pixels, whole->pitch) == 0;
    SDL_RenderSetLogicalSize(sdl_, width_, height_);
    bool scaled = read && SDL_BlitScaled(whole, nullptr, out, nullptr) == 0;
    if (whole) SDL_FreeSurface(whole);
    if (scaled) return out;
  }
  SDL_FreeSurface(out);
  return nullptr;
}

bool Renderer::savePNG(const std::filesystem::path& file) {
  SDL_Surface* frame = capture();
  if (!frame) {
    error_ = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  std::string bytes, why;
  const bool encoded = encodePNG(frame, bytes, why);
  SDL_FreeSurface(frame);
  if (encoded) why = writeFileWhole(file, bytes);
  if (why.empty()) return true;
  error_ = "picture " + file.string() + " not written: " + why;
  return false;
}

}  // namespace ps
