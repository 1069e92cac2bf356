/*
 * Keeps ready-made copies of textures in a hash map under a byte budget. get() finds a copy and
 * stamps it with the current frame, or has make() render one and room() evict older ones to fit
 * it. Each removal goes through drop(), which keeps bytes_ equal to what the map holds. endFrame()
 * has to run once a frame, as it moves the clock that ages copies and renews the making allowance.
 */
#include "platform/render/copy_cache.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace ps {

std::size_t CopyCache::Hash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>{}(k.source);
  // Covers the same fields as Key's operator==; a field added to one belongs in the other, or
  // copies that differ would be mixed up.
  for (int v : {k.part.x, k.part.y, k.part.w, k.part.h, k.w, k.h, k.step, k.steps, k.flip, k.alpha})
    h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

// Compares each pixel's alpha with the alpha an eighth of a turn away around the centre, counting
// places outside the picture as clear. RGBA32 fixes the byte order, so alpha is byte 3 on any
// machine.
bool looksAlikeTurned(SDL_Surface* picture) {
  if (!picture || picture->w != picture->h || picture->w > CopyCache::kMaxSide) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  const int n = rgba->w;
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  const double c = (n - 1) * 0.5, turn = std::sqrt(0.5);
  long cover = 0, moved = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int a = alpha(x, y);
      const int tx = static_cast<int>(std::lround(c + ((x - c) - (y - c)) * turn));
      const int ty = static_cast<int>(std::lround(c + ((x - c) + (y - c)) * turn));
      const int b = tx >= 0 && tx < n && ty >= 0 && ty < n ? alpha(tx, ty) : 0;
      cover += a;
      moved += std::abs(a - b);
    }
  SDL_FreeSurface(rgba);
  // A fully clear picture has no cover and fails. With a cover of 1000, a difference of 299 passes
  // and 300 does not.
  return cover > 0 && moved < cover * 3 / 10;
}

CopyCache::Copy CopyCache::get(const Key& key) {
  // make() divides by `steps`, so zero must be stopped here.
  if (key.w <= 0 || key.h <= 0 || key.w > kMaxSide || key.h > kMaxSide || key.steps <= 0) return {};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.usedAt = frame_;
    return it->second.copy;
  }
  if (madeThisFrame_ >= kMadePerFrame) return {};
  // Counted before the attempt, so a failed one uses up the allowance too.
  ++madeThisFrame_;
  Copy made = make(key);
  if (!made.texture) return {};
  const std::size_t size = static_cast<std::size_t>(made.w) * static_cast<std::size_t>(made.h) * 4;
  // Asked only after making, because a turned copy's size is known only then.
  if (!room(size)) {
    SDL_DestroyTexture(made.texture);
    return {};
  }
  copies_.emplace(key, Entry{made, frame_});
  bytes_ += size;
  return made;
}

CopyCache::Copy CopyCache::make(const Key& key) {
  const double angle = 360.0 * key.step / key.steps;
  const double a = angle * M_PI / 180.0;
  Copy out{nullptr, key.w, key.h};
  // Step 2 of 8 gives 8 % 8 == 0 and 8 / 8 = 1, an odd quarter, so the sides swap; step 0 keeps
  // them.
  if (key.step * 4 % key.steps == 0) {
    // A quarter turn is exact: the picture's box, its sides swapped.
    if (key.step * 4 / key.steps % 2 == 1) std::swap(out.w, out.h);
  } else {
    // The box around the turned picture, a pixel to spare on each side for
    // the filtered edge.
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // A 10 by 10 picture turned 45 degrees needs 14.14, so 15 + 2 = 17; the parity step below
    // makes it 18, leaving a whole 4 pixels on each side.
    out.w = static_cast<int>(std::ceil(key.w * c + key.h * s)) + 2;
    out.h = static_cast<int>(std::ceil(key.w * s + key.h * c)) + 2;
    // The same parity as the picture keeps its centre on the same pixel
    // boundary.
    out.w += (out.w - key.w) & 1;
    out.h += (out.h - key.h) & 1;
  }
  out.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.w, out.h);
  if (!out.texture) return {};
  // The renderer's target, colour and blend mode are saved here and put back below even when
  // drawing fails, as get() may be called in the middle of a frame.
  SDL_Texture* was = SDL_GetRenderTarget(sdl_);
  Uint8 r, g, b, al;
  SDL_GetRenderDrawColor(sdl_, &r, &g, &b, &al);
  SDL_BlendMode drawMode, sourceMode;
  SDL_GetRenderDrawBlendMode(sdl_, &drawMode);
  SDL_GetTextureBlendMode(key.source, &sourceMode);
  bool ok = SDL_SetRenderTarget(sdl_, out.texture) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // The picture's own pixels, alpha and all, not blended over the clear.
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(key.source, static_cast<Uint8>(key.alpha));
    const SDL_FRect at{(out.w - key.w) * 0.5f, (out.h - key.h) * 0.5f, static_cast<float>(key.w),
                       static_cast<float>(key.h)};
    if (key.step == 0 && key.flip == SDL_FLIP_NONE)
      ok = SDL_RenderCopyF(sdl_, key.source, &key.part, &at) == 0;
    else
      ok = SDL_RenderCopyExF(sdl_, key.source, &key.part, &at, angle, nullptr,
                             static_cast<SDL_RendererFlip>(key.flip)) == 0;
    SDL_SetTextureBlendMode(key.source, sourceMode);
    SDL_SetTextureAlphaMod(key.source, 255);
  }
  SDL_SetRenderTarget(sdl_, was);
  SDL_SetRenderDrawBlendMode(sdl_, drawMode);
  SDL_SetRenderDrawColor(sdl_, r, g, b, al);
  if (!ok) {
    SDL_DestroyTexture(out.texture);
    return {};
  }
  // The alpha is already in the copy's pixels, so from here on it is blended as an ordinary
  // picture.
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  return out;
}

bool CopyCache::room(std::size_t size) {
  // Without this early exit, a copy that can never fit would first empty the cache.
  if (size > budget_) return false;
  while (bytes_ + size > budget_) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
      if (it->second.usedAt < frame_ && (oldest == copies_.end() || it->second.usedAt < oldest->second.usedAt))
        oldest = it;
    if (oldest == copies_.end()) return false;
    drop(oldest);
  }
  return true;
}

void CopyCache::drop(std::unordered_map<Key, Entry, Hash>::iterator it) {
  // Must match the size get() added, or bytes_ drifts away from the budget.
  bytes_ -= static_cast<std::size_t>(it->second.copy.w) * static_cast<std::size_t>(it->second.copy.h) * 4;
  SDL_DestroyTexture(it->second.copy.texture);
  copies_.erase(it);
}

// A copy last used in frame 10 goes when frame_ reaches 131, since 131 - 10 is the first age above
// 120.
void CopyCache::endFrame() {
  ++frame_;
  madeThisFrame_ = 0;
  for (auto it = copies_.begin(); it != copies_.end();) {
    // Taken before drop(), which erases `it` and makes it invalid; other iterators survive an
    // erase.
    auto next = std::next(it);
    if (frame_ - it->second.usedAt > kKeptFrames) drop(it);
    it = next;
  }
}

// Keys hold the bare pointer, so a later texture at the same address would otherwise match the old
// one's copies.
void CopyCache::forget(SDL_Texture* source) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto next = std::next(it);
    if (it->first.source == source) drop(it);
    it = next;
  }
}

std::size_t CopyCache::countOf(const SDL_Texture* source) const {
  std::size_t n = 0;
  for (const auto& [key, entry] : copies_) n += key.source == source;
  return n;
}

void CopyCache::clear() {
  while (!copies_.empty()) drop(copies_.begin());
}

}  // namespace ps
