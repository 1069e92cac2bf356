#pragma once
// Small pictures made ahead at the size (and turn) they are drawn at, for
// SDL's software renderer. There a scaled copy of a picture is stretched
// into a temporary picture on every call and a turned one is turned on
// every call, and a particle drawn as triangles is blended pixel by pixel
// through its texture mapping, some five times slower than a plain copy. A
// copy made once and kept draws with SDL's plain blitter. For the sources
// of render/ only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

namespace ps {

// Whether a picture looks much the same turned an eighth of a turn (its
// alpha moved by under 30 % of its cover): a soft round puff, a dot, a
// bubble; not a star, a shard or a strip of confetti. Such a picture need
// not be turned pixel by pixel as it spins.
bool looksAlikeTurned(SDL_Surface* picture);

class CopyCache {
 public:
  // A picture's part, the size it is drawn at (pixels), its turn in steps
  // of a whole turn / `steps` (SDL's sense, clockwise on the screen), and
  // the alpha it is made with: SDL blends a picture of its own alpha with
  // a fast blitter, and one with an alpha set on the copy with a slow one.
  struct Key {
    SDL_Texture* source;
    SDL_Rect part;
    int w, h;
    int step, steps;
    int flip;  // SDL_RendererFlip
    int alpha = 255;
    bool operator==(const Key& o) const {
      return source == o.source && part.x == o.part.x && part.y == o.part.y && part.w == o.part.w &&
             part.h == o.part.h && w == o.w && h == o.h && step == o.step && steps == o.steps && flip == o.flip &&
             alpha == o.alpha;
    }
  };
  // A copy and its size: the picture's own when upright, the box around the
  // turned picture, centred on it, when turned.
  struct Copy {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  // Pictures larger than this (either side, pixels) are not kept: they are
  // few in a frame, and turned they would cost the memory of many small ones.
  static constexpr int kMaxSide = 128;
  // Copies not drawn for this many frames go: the pictures of a scene left
  // behind, the sizes a particle has grown out of.
  static constexpr int kKeptFrames = 120;
  // How many copies a frame may make; the rest of its parts are drawn the
  // slow way until later frames have made theirs, so that a scene full of
  // new sizes does not stall its first frame.
  static constexpr int kMadePerFrame = 96;

  CopyCache(SDL_Renderer* sdl, std::size_t budgetBytes) : sdl_(sdl), budget_(budgetBytes) {}
  ~CopyCache() { clear(); }
  CopyCache(const CopyCache&) = delete;
  CopyCache& operator=(const CopyCache&) = delete;

  // The copy, made now if need be; no texture when it is not kept (too big,
  // the budget full of copies this frame draws, this frame's making spent,
  // or SDL cannot make it): the caller then draws the slow way. Call
  // between frames' drawing only where a change of SDL's render target is
  // allowed (not inside a clip that must hold: the target's change resets
  // it and it is set back).
  Copy get(const Key& key);
  // Ends a frame: copies unused for kKeptFrames go.
  void endFrame();
  // Drops every copy of `source` (before it is destroyed).
  void forget(SDL_Texture* source);
  void clear();

  std::size_t count() const { return copies_.size(); }
  // Copies kept of `source`.
  std::size_t countOf(const SDL_Texture* source) const;
  std::size_t bytes() const { return bytes_; }

 private:
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Copy copy;
    std::int64_t usedAt;
  };
  Copy make(const Key& key);
  // Makes room for `bytes` by dropping the copies used longest ago, but none
  // this frame draws; false when that is not enough.
  bool room(std::size_t bytes);
  void drop(std::unordered_map<Key, Entry, Hash>::iterator it);

  SDL_Renderer* sdl_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::int64_t frame_ = 0;
  int madeThisFrame_ = 0;
  std::unordered_map<Key, Entry, Hash> copies_;
};

}  // namespace ps
