#pragma once
// The unit shapes a MeshRenderer can be, made in code: every one spans
// -0.5 ... 0.5 on its axes (see MeshKind).
#include <cstdint>
#include <vector>

#include "platform/render3d/mesh_renderer.h"

namespace ps {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];  // 0..1, v up from the bottom of the face or picture
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

MeshData makeMesh(MeshKind kind);

}  // namespace ps
