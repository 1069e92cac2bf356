#pragma once
// The 2D game's drawn parts as triangles in 3D: lines and trails as ribbons
// that turn their face to the camera, particles as quads facing it, sprites
// and texts as quads in their object's plane.
#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/vec.h"

namespace ps {

struct PartVertex {
  float position[3];
  float uv[2];
  float color[4];
};

struct PartGeometry {
  std::vector<PartVertex> vertices;
  std::vector<uint32_t> indices;
  void clear() { vertices.clear(), indices.clear(); }
  // Corners in order round the quad: lower left, lower right, upper right,
  // upper left of the picture.
  void quad(const Vec3 (&corners)[4], Color color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
};

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
  float u;  // along the ribbon, 0..1
};

// Each piece's sides lie across both the line and the way to the camera, so
// the ribbon shows its full width from wherever it is seen. Repeated points
// are skipped.
void appendRibbon(PartGeometry& out, const std::vector<RibbonPoint>& points, Vec3 cameraPosition);

}  // namespace ps
