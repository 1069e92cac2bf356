#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/engine/saved_file.h"
#include "platform/render/copy_cache.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/picture_decoder.h"
#include "platform/render/picture_file.h"
#include "platform/render/software_display.h"
#include "platform/render/text_cache.h"
#include "platform/render/ui_draw.h"

namespace ps {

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
  if (window_) setDecodeAhead(true);
  text_ = std::make_unique<TextCache>(runtime_, sdl_);
  // SDL's software renderer scales and turns a picture anew for every copy
  // and blends triangles through their texture mapping pixel by pixel;
  // copies made ahead at their size and turn draw with its plain blitter.
  // A few megabytes hold a level's fans, blades and air at every step.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(sdl_))
    copies_ = std::make_unique<CopyCache>(sdl_, std::size_t{8} << 20);
  paint_ = std::make_unique<Paint2D>(*this, copies_.get());
}

Renderer::~Renderer() {
  if (runtime_.services().renderer == this) runtime_.services().renderer = nullptr;
  setDecodeAhead(false);
  copies_.reset();  // before the pictures they were made from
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
  a.textureUse = runtime_.sceneLoads();
  if (a.texture) return static_cast<SDL_Texture*>(a.texture);
  if (unreadable_.count(&a)) return nullptr;
  if (decoder_ && (starting_ || static_cast<long>(a.width) * a.height >= kAheadPixels)) {
    auto [it, added] = ahead_.try_emplace(a.name, Ahead{&a, frames_, false});
    it->second.asked = frames_;
    return nullptr;
  }
  std::string error;
  SDL_Surface* pic = loadPicture(runtime_.assets().artPath(a.name), error);
  return makeTexture(a, pic, error);
}

SDL_Texture* Renderer::makeTexture(const SpriteAsset& a, SDL_Surface* pic, const std::string& error) {
  SDL_Texture* tex = pic ? SDL_CreateTextureFromSurface(sdl_, pic) : nullptr;
  if (tex && copies_ && ps::looksAlikeTurned(pic)) alikeTurned_.insert(tex);
  if (pic) SDL_FreeSurface(pic);
  if (!tex) {
    unreadable_.insert(&a);
    runtime_.log().error(pic ? "picture \"" + runtime_.assets().artPath(a.name).string() + "\" cannot be drawn: " +
                                   SDL_GetError()
                             : error);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  a.texture = tex;
  return tex;
}

void Renderer::setDecodeAhead(bool on) {
  if (on == (decoder_ != nullptr)) return;
  if (on) {
    decoder_ = std::make_unique<PictureDecoder>();
  } else {
    decoder_.reset();  // waits for the picture it is on; frees the rest
    for (auto& [name, ahead] : ahead_)
      if (ahead.picture) SDL_FreeSurface(ahead.picture), SDL_DestroyTexture(ahead.made);
    ahead_.clear();
    textDeferred_ = starting_ = false;
  }
}

bool Renderer::picturesPending() const {
  return textDeferred_ || std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e.second.asked == frames_; });
}

void Renderer::takeDecoded() {
  // Run at the start of a frame: "wanted" is asked for by the frame before.
  long uploadable = kUploadPixels;
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    Ahead& ahead = it->second;
    const bool wanted = ahead.asked + 1 >= frames_;
    if (ahead.picture) {
      if (wanted && uploadable > 0) uploadable -= upload(ahead, uploadable);
      if (wanted && ahead.picture) {
        ++it;
        continue;
      }
      if (!wanted) {
        SDL_FreeSurface(ahead.picture);
        SDL_DestroyTexture(ahead.made);
      }
      it = ahead_.erase(it);
      continue;
    }
    SDL_Surface* pic = nullptr;
    std::string error;
    if (!ahead.requested) {
      it = wanted ? std::next(it) : ahead_.erase(it);
      continue;
    }
    if (!decoder_->take(it->first, pic, error)) {
      ++it;
      continue;
    }
    if (wanted && pic) {
      // Copied into its texture a band of rows a frame: a backdrop's 12 MB at
      // once would be one long frame of the software renderer's.
      ahead.made = SDL_CreateTexture(sdl_, pic->format->format, SDL_TEXTUREACCESS_STATIC, pic->w, pic->h);
      if (ahead.made) {
        ahead.picture = pic;
        ++it;
        continue;
      }
    }
    if (wanted) {
      makeTexture(*ahead.asset, pic, error);
      ahead.asset->textureUse = runtime_.sceneLoads();
    } else if (pic) {
      SDL_FreeSurface(pic);  // a scene that has gone asked for it
    }
    it = ahead_.erase(it);
  }
}

long Renderer::upload(Ahead& ahead, long most) {
  SDL_Surface* pic = ahead.picture;
  const int rows = std::clamp(static_cast<int>(most / std::max(pic->w, 1)), 1, pic->h - ahead.uploaded);
  const SDL_Rect band{0, ahead.uploaded, pic->w, rows};
  if (SDL_UpdateTexture(ahead.made, &band, static_cast<const char*>(pic->pixels) + static_cast<long>(ahead.uploaded) * pic->pitch,
                        pic->pitch) != 0) {
    // As a texture made whole would have been refused: said once, and the
    // picture is left out from then on.
    SDL_DestroyTexture(ahead.made);
    ahead.made = nullptr;
    SDL_FreeSurface(pic);
    ahead.picture = nullptr;
    unreadable_.insert(ahead.asset);
    runtime_.log().error("picture \"" + runtime_.assets().artPath(ahead.asset->name).string() + "\" cannot be drawn: " +
                         SDL_GetError());
    return rows * static_cast<long>(band.w);
  }
  ahead.uploaded += rows;
  if (ahead.uploaded >= pic->h) {
    SDL_SetTextureBlendMode(ahead.made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ahead.made, SDL_ScaleModeLinear);
    ahead.asset->texture = ahead.made;
    ahead.asset->textureUse = runtime_.sceneLoads();
    ahead.made = nullptr;
    SDL_FreeSurface(pic);
    ahead.picture = nullptr;
  }
  return rows * static_cast<long>(band.w);
}

void Renderer::requestAsked() {
  if (sceneFirstFrame_) return;
  for (auto& [name, ahead] : ahead_) {
    if (ahead.requested || ahead.asked != frames_) continue;
    ahead.requested = true;
    decoder_->request(name, runtime_.assets().artPath(name));
  }
}

void Renderer::dropUndrawn() {
  const uint64_t now = runtime_.sceneLoads();
  runtime_.assets().forEachSprite([&](const SpriteAsset& s) {
    if (!s.texture || s.textureUse == now || ahead_.count(s.name)) return;
    auto* tex = static_cast<SDL_Texture*>(s.texture);
    // A later picture may be given the same address: nothing made from this
    // one may be found for it.
    if (copies_) copies_->forget(tex);
    alikeTurned_.erase(tex);
    SDL_DestroyTexture(tex);
    s.texture = nullptr;
  });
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

void Renderer::drawTriangles(SDL_Texture* tex, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount) {
  if (count <= 0 || SDL_RenderGeometry(sdl_, tex, vertices, count, indices, indexCount) == 0) return;
  // A refused batch means bad geometry made here; once is enough to see it.
  if (!geometryRefused_) runtime_.log().error(std::string("drawing refused: ") + SDL_GetError());
  geometryRefused_ = true;
}

int Renderer::worldDrawCalls() const { return paint_ ? paint_->drawCalls() : 0; }

// --- the frame -----------------------------------------------------------------

const DrawnKinds* Renderer::kinds() {
  if (!kinds_) kinds_ = DrawnKinds::of(runtime_);
  return kinds_;
}

void Renderer::draw() {
  if (!sdl_) return;
  ++frames_;
  // A new scene: the textures that neither its first frame nor its second
  // (once its behaviours have started) draws belong to scenes gone.
  sceneFirstFrame_ = drawnLoads_ != runtime_.sceneLoads();
  drawnLoads_ = runtime_.sceneLoads();
  // The very first frame shows its scene whole, as a headless run's does.
  if (sceneFirstFrame_) sweepIn_ = 2, starting_ = frames_ > 1;
  if (decoder_) takeDecoded();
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

  if (!perspective && cam && cam->worldUnitsPerPixel() > 0.f) drawWorld(*cam);

  // Offscreen, the one kept frame shows every label.
  // The scene's first frame ends the frame of its load, which is long already.
  text_->setFrameBudget(!decoder_ || !starting_ ? 0 : sceneFirstFrame_ ? kTextBudget / 4 : kTextBudget);
  drawCanvases(*this, runtime_, *text_);
  textDeferred_ = text_->deferred();
  text_->endFrame();

  // An overlay may remove itself (or add another) while it draws.
  std::vector<OverlayEntry> overlays = overlays_;
  for (auto& o : overlays) o.draw(*this);
  if (decoder_) requestAsked();
  if (sweepIn_ > 0 && --sweepIn_ == 0) dropUndrawn();
  if (!sceneFirstFrame_ && !picturesPending()) starting_ = false;
}

void Renderer::drawWorld(const Camera& cam) {
  const DrawnKinds* all = kinds();
  if (!all) return;
  const Vec3 c = cam.gameObject().transform().position();
  paint_->view = {c.x, c.y, 1.f / cam.worldUnitsPerPixel(), width_ * 0.5f, height_ * 0.5f};
  paint_->now = runtime_.time().time;

  // Only the live parts of the kinds the 2D view draws are visited, kind by
  // kind; the sort puts them back into one order: sorting order, then nearer
  // z on top, then the scene's order (an object made later on top).
  items_.clear();
  for (const DrawnKind& kind : all->all()) {
    if (!kind.draw2D) continue;
    for (const Component* part : runtime_.liveComponents(*kind.type))
      if (!kind.shows2D || kind.shows2D(*part))
        items_.push_back({kind.draw2D, kind.sortingOrder ? kind.sortingOrder(*part) : 0,
                          part->gameObject().transform().position().z, part->sceneOrder(), part});
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.at < b.at;
  });
  paint_->newFrame();
  for (const DrawItem& item : items_) item.draw(*paint_, *item.what);
  paint_->flush();
  if (copies_) copies_->endFrame();
}

void Renderer::present() {
  if (sdl_ && window_) SDL_RenderPresent(sdl_);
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
