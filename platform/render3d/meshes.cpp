/*
 * Builds the vertex and index lists of the unit shapes in memory, with no GL involved. makeMesh
 * picks a builder by kind: flat-sided shapes are put together from face(), while the sphere and
 * the cylinder walk round in steps of angle, and both ways append through vertex(). Indices are 16
 * bit, far above what is needed: the sphere, the largest shape, has 33 * 17 = 561 vertices.
 */
#include "platform/render3d/meshes.h"

#include <cmath>

#include "core/vec.h"

namespace ps {
namespace {

constexpr float kPi = 3.14159265358979f;

void vertex(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
  m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// A square face of the unit box: its centre at `normal` / 2, with `right`
// and `up` the face's u and v as seen from outside.
void face(MeshData& m, Vec3 normal, Vec3 right, Vec3 up) {
  // Taken before the four corners are added, so the indices point at this face's own corners
  // however many faces came before.
  const auto base = static_cast<uint16_t>(m.vertices.size());
  const Vec3 c = normal * 0.5f, r = right * 0.5f, u = up * 0.5f;
  vertex(m, c - r - u, normal, 0, 0);
  vertex(m, c + r - u, normal, 1, 0);
  vertex(m, c + r + u, normal, 1, 1);
  vertex(m, c - r + u, normal, 0, 1);
  for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

MeshData box(bool withTop) {
  MeshData m;
  face(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});   // front, towards a camera at -z
  face(m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});   // back
  face(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // right
  face(m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});  // left
  face(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});  // bottom
  if (withTop) face(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  return m;
}

MeshData sphere() {
  MeshData m;
  constexpr int kAround = 32, kUp = 16;
  for (int j = 0; j <= kUp; ++j) {
    const float v = static_cast<float>(j) / kUp, lat = (v - 0.5f) * kPi;
    // Runs one step past the last column: i = 32 repeats the place of i = 0 but with u = 1, so the
    // picture closes there instead of running backwards across one strip.
    for (int i = 0; i <= kAround; ++i) {
      const float u = static_cast<float>(i) / kAround, lon = u * 2.f * kPi;
      const Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
      vertex(m, n * 0.5f, n, u, v);
    }
  }
  for (int j = 0; j < kUp; ++j)
    for (int i = 0; i < kAround; ++i) {
      // `a` is a cell's lower corner and `b` the one straight above, a row of 33 further on: j =
      // 1, i = 0 gives 33 and 66.
      const int a = j * (kAround + 1) + i, b = a + kAround + 1;
      for (int k : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(static_cast<uint16_t>(k));
    }
  return m;
}

MeshData cylinder() {
  MeshData m;
  constexpr int kAround = 32;
  for (int i = 0; i <= kAround; ++i) {
    const float u = static_cast<float>(i) / kAround, a = u * 2.f * kPi;
    const Vec3 n{std::sin(a), 0, -std::cos(a)};
    vertex(m, n * 0.5f + Vec3{0, -0.5f, 0}, n, u, 0);
    vertex(m, n * 0.5f + Vec3{0, 0.5f, 0}, n, u, 1);
  }
  // Each step added a bottom vertex (even) and a top one (odd), so 2 * i + 2 and + 3 are the next
  // pair round.
  for (int i = 0; i < kAround; ++i)
    for (int k : {0, 2, 3, 0, 3, 1}) m.indices.push_back(static_cast<uint16_t>(2 * i + k));
  for (float y : {-0.5f, 0.5f}) {
    // The caps get vertices of their own, as their normals point along y while those of the side
    // point outwards.
    const auto centre = static_cast<uint16_t>(m.vertices.size());
    const Vec3 n{0, y * 2.f, 0};
    vertex(m, {0, y, 0}, n, 0.5f, 0.5f);
    for (int i = 0; i <= kAround; ++i) {
      const float a = static_cast<float>(i) / kAround * 2.f * kPi;
      vertex(m, {0.5f * std::sin(a), y, -0.5f * std::cos(a)}, n, 0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a));
    }
    for (int i = 0; i < kAround; ++i)
      for (int k : {0, i + 1, i + 2}) m.indices.push_back(static_cast<uint16_t>(centre + k));
  }
  return m;
}

}  // namespace

MeshData makeMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return box(true);
    case MeshKind::OpenBox: return box(false);
    case MeshKind::Sphere: return sphere();
    case MeshKind::Cylinder: return cylinder();
    case MeshKind::Plane: {
      MeshData m;
      face(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
      for (auto& v : m.vertices) v.position[1] = 0.f;  // the face lies through the centre
      return m;
    }
    case MeshKind::Quad: {
      MeshData m;
      face(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
      for (auto& v : m.vertices) v.position[2] = 0.f;
      return m;
    }
  }
  return {};
}

}  // namespace ps
