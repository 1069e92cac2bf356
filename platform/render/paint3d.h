#pragma once
// What a drawn kind draws with in the 3D view (a perspective main camera):
// triangles in world space, unlit, with one picture over them at a time. The
// 3D world painter (render3d/) gives it; the kinds of this folder draw
// through it without knowing OpenGL, and the 3D view's own kinds reach the
// painter behind it.
#include <vector>

#include "core/vec.h"
#include "platform/render/part_geometry.h"

namespace ps {

struct Sprite;

class Paint3D {
 public:
  // A picture as the 3D view's texture; 0: none, plain colour.
  using Texture = unsigned;

  // This frame's camera and time.
  Vec3 eye, forward, right, up;
  double now = 0;

  // What the next drawParts() draws.
  PartGeometry parts;
  // Room for the points of a ribbon, reused from part to part.
  std::vector<RibbonPoint> ribbon;

  // The picture's texture, made on first use; 0 when it cannot be read
  // (said once on the log) or there is none.
  virtual Texture picture(const Sprite& sprite) = 0;
  // Draws `parts` with the texture over them, and empties them.
  virtual void drawParts(Texture texture) = 0;

 protected:
  ~Paint3D() = default;
};

}  // namespace ps
