/*
 * Draws the user-interface canvases one after another, each over those before it. Walking a canvas
 * gives each element with its frame, and a painter made for that canvas skips what lies outside
 * the clip, then draws the element's image and its text on top. Positions stay in canvas units, y
 * up, until the painter turns them into SDL pixels. The clip rectangle is state of the shared SDL
 * renderer, so the painter must be told when its canvas is done.
 */
#include "platform/render/ui_draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/render/renderer.h"
#include "platform/render/text_cache.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tree.h"

namespace ps {
namespace {

// Clamped before the cast, as a value over 1 would not fit a byte; 0.5 gives 127.5, rounded to
// 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class CanvasPainter {
 public:
  CanvasPainter(Renderer& r, TextCache& text, const Canvas& c) : r_(r), text_(text), scale_(c.scale()) {}

  void element(const GameObject& o, const UIFrame& f) {
    const Rect box = f.onCanvas();
    if (f.clip.width <= 0.f || f.clip.height <= 0.f || !box.overlaps(f.clip)) return;
    setClip(f.clip);
    if (const Image* i = o.GetComponent<Image>(); i && i->isActiveAndEnabled()) image(*i, box);
    if (const Text* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled()) label(*t, box, f);
  }

  // Without this the last element's clip would also cut whatever is drawn next.
  void done() { SDL_RenderSetClipRect(r_.sdl(), nullptr); }

 private:
  // The top edge is what SDL wants: at height 1080 and scale 2, a box with y 10 and height 20
  // starts at 1080 - 30 * 2 = 1020 and is 40 high.
  SDL_FRect pixels(const Rect& c) const {
    return {c.x * scale_, static_cast<float>(r_.height()) - (c.y + c.height) * scale_, c.width * scale_,
            c.height * scale_};
  }

  void setClip(const Rect& clip) {
    // Rounded outwards so that partly covered pixels still show: x 10.4 and width 5.2 become 10 to
    // 16.
    SDL_FRect p = pixels(clip);
    SDL_Rect want{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                  static_cast<int>(std::ceil(p.x + p.w)) - static_cast<int>(std::floor(p.x)),
                  static_cast<int>(std::ceil(p.y + p.h)) - static_cast<int>(std::floor(p.y))};
    if (hasClip_ && SDL_RectEquals(&want, &clip_)) return;
    clip_ = want, hasClip_ = true;
    SDL_RenderSetClipRect(r_.sdl(), &clip_);
  }

  void image(const Image& img, const Rect& box) {
    Color c = img.color;
    if (const Button* b = img.gameObject().GetComponent<Button>(); b && b->isActiveAndEnabled())
      c = times(c, b->stateColor());
    if (c.a <= 0.f) return;
    SDL_FRect dst = pixels(box);
    SDL_Renderer* sdl = r_.sdl();
    SDL_Texture* tex = r_.texture(img.sprite);
    // A null texture also comes back while a picture is still being decoded, and the element then
    // stays empty. Only an image with no sprite at all is a plain coloured box.
    if (!tex) {
      if (img.sprite) return;  // an unreadable picture was reported; a white box would only mislead
      SDL_SetRenderDrawColor(sdl, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
      SDL_RenderFillRectF(sdl, &dst);
      return;
    }
    if (img.preserveAspect && img.sprite.asset->width > 0 && img.sprite.asset->height > 0) {
      float aspect = static_cast<float>(img.sprite.asset->width) / static_cast<float>(img.sprite.asset->height);
      // The largest size of the picture's shape that fits, centred: a square picture in a 200 by
      // 100 box is drawn 100 by 100, 50 in from the left.
      float w = std::min(dst.w, dst.h * aspect), h = w / aspect;
      dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(tex, channel(c.a));
    SDL_RenderCopyF(sdl, tex, nullptr, &dst);
    // World sprites share the texture and expect it untinted.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }

  void label(const Text& t, const Rect& box, const UIFrame& f) {
    if (t.color.a <= 0.f && t.outlineColor.a <= 0.f) return;
    const LabelPixels lp = labelPixels(t, scale_, f);
    const SDL_FRect area = pixels(box);
    const TextCache::Rendered* r = text_.get(t.text, t.font, lp.font, lp.outline, lp.wrap, t.alignment);
    if (!r) return;
    const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
    float x = area.x + (area.w - w) * 0.5f;
    if (t.alignment == Text::Align::Left) x = area.x;
    if (t.alignment == Text::Align::Right) x = area.x + area.w - w;
    const float y = area.y + (area.h - h) * 0.5f;
    // Drawn first so that the fill covers its inner part; shifted by the outline width, its
    // letters lie under the fill's.
    if (r->outline) {
      const float o = static_cast<float>(r->outlinePixels);
      int ow = 0, oh = 0;
      SDL_QueryTexture(r->outline, nullptr, nullptr, &ow, &oh);
      SDL_FRect dst{x - o, y - o, static_cast<float>(ow), static_cast<float>(oh)};
      copy(r->outline, t.outlineColor, dst);
    }
    copy(r->fill, t.color, {x, y, w, h});
  }

  // Labels with the same text and layout share a texture, so both tints are set on each copy and
  // need no reset afterwards.
  void copy(SDL_Texture* tex, Color c, SDL_FRect dst) {
    SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(tex, channel(c.a));
    SDL_RenderCopyF(r_.sdl(), tex, nullptr, &dst);
  }

  Renderer& r_;
  TextCache& text_;
  float scale_;
  SDL_Rect clip_{};
  bool hasClip_ = false;
};

}  // namespace

LabelPixels labelPixels(const Text& t, float canvasScale, const UIFrame& f) {
  // The absolute value keeps sizes positive for a mirrored element. Font size 24 at canvas scale
  // 1.5 and element scale 0.5 gives 18 pixels.
  const float perUnit = canvasScale * std::fabs(f.scale.y);
  LabelPixels lp;
  lp.font = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * perUnit));
  lp.outline = t.outlineColor.a > 0.f ? static_cast<int>(std::lround(t.outlineWidth * perUnit)) : 0;
  lp.wrap = static_cast<int>(std::floor(f.onCanvas().width * canvasScale));
  return lp;
}

void drawCanvases(Renderer& renderer, const Runtime& runtime, TextCache& text) {
  for (const Canvas* c : canvasesInOrder(runtime)) {
    CanvasPainter painter(renderer, text, *c);
    walkCanvas(*c, [&](const GameObject& o, const UIFrame& f) { painter.element(o, f); });
    painter.done();
  }
}

}  // namespace ps
