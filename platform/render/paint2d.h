#pragma once
// What a drawn kind draws with in the 2D view (an orthographic main camera):
// world points to the frame's SDL pixels, pictures as textures, and batches
// of triangles handed to SDL in as few calls as it takes. The renderer keeps
// one and reuses it from frame to frame. For the sources of render/ only: it
// shows SDL, which the rest of the game does not see.
#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "core/color.h"
#include "core/vec.h"

namespace ps {

class CopyCache;
class Renderer;
struct Sprite;

inline SDL_Color sdlColor(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

class Paint2D {
 public:
  // World to SDL pixels through the main camera.
  struct View {
    float cx, cy, perUnit, halfW, halfH;
    SDL_FPoint px(Vec2 w) const { return {(w.x - cx) * perUnit + halfW, halfH - (w.y - cy) * perUnit}; }
  };
  // A point of a strip of quads along a line (see strip()).
  struct StripPoint {
    Vec2 position;  // world
    float width;    // world
    Color color;
    float u;  // along the strip, 0..1
  };

  // `copies` null: every picture goes to SDL as it is (a renderer that
  // draws on a GPU, where scaling and turning cost nothing extra).
  Paint2D(Renderer& renderer, CopyCache* copies) : renderer_(renderer), copies_(copies) {}

  // This frame's.
  View view{};
  double now = 0;  // the runtime's time

  SDL_FPoint px(Vec2 world) const { return view.px(world); }
  // The sprite's texture, made on first use; null when it cannot be read.
  SDL_Texture* texture(const Sprite& sprite);
  // Queues a picture quad (bottom left, bottom right, top right, top left)
  // as two triangles, or copies it at once when that is exact.
  void quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
  // Queues a quad as two triangles even where a copy would be exact: for a
  // small picture drawn many times over (a particle), whose copies cost a
  // call each and, turned, a picture made for each.
  void triangles(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
  // A particle: `texture` whole, centred at `centre` (SDL pixels), `w` by
  // `h` pixels, turned `angle` degrees clockwise on the screen, tinted
  // `color`. Joins the batch of triangles, or, where copies of pictures are
  // kept, is copied from one made at its size, turn and alpha; there a
  // picture that looks alike turned is not turned as it spins but kept at
  // the quarter turn nearest `bornAt`, its angle when it was let out.
  void particle(SDL_Texture* texture, SDL_FPoint centre, float w, float h, float angle, float bornAt,
                SDL_Color color);
  // Draws what is queued in one call and empties it. Queued triangles wait
  // while the parts that follow draw with the same picture, so that the
  // particles of many systems go to SDL as one batch; anything drawn some
  // other way, a part with another picture, or the end of the world, draws
  // them first, which keeps the order of the frame.
  void flush();
  // A band of `width` along the points (at least two), its sides pushed out
  // at the corners; drawn at once.
  void strip(const std::vector<StripPoint>& points, SDL_Texture* texture);
  // Calls to SDL that drew the world's parts this frame: what batching saves.
  int drawCalls() const { return calls_; }
  void newFrame() { calls_ = 0; }
  // Room for the points of a strip, reused from part to part.
  std::vector<StripPoint>& stripPoints() { return strip_; }

 private:
  // Starts a batch over `texture`, drawing the one queued over another.
  void batchOver(SDL_Texture* texture);
  // Copies `part` of `texture` at `w` by `h` pixels centred at `centre`,
  // turned `angle`, from a copy kept at that size and turn; false when no
  // such copy is kept, and nothing is drawn.
  // `bakeAlpha`: the copy is made with the colour's alpha (in 32 steps)
  // rather than drawn with it.
  bool kept(SDL_Texture* texture, const SDL_Rect& part, int w, int h, SDL_FPoint centre, double angle, int steps,
            int flip, SDL_Color color, bool bakeAlpha);

  Renderer& renderer_;
  CopyCache* copies_;
  SDL_Texture* batch_ = nullptr;  // what the queued triangles draw with
  int calls_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<StripPoint> strip_;
};

}  // namespace ps
