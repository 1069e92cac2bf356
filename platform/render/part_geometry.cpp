/*
 * Appends quads and camera-facing bands to a list of vertices and indices. Both take the vertex
 * count before adding anything and offset their indices by it, so several parts can share one
 * batch.
 */
#include "platform/render/part_geometry.h"

namespace ps {
namespace {

PartVertex make(Vec3 p, float u, float v, Color c) { return {{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}}; }

}  // namespace

void PartGeometry::quad(const Vec3 (&q)[4], Color c, float u0, float v0, float u1, float v1) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(make(q[0], u0, v0, c));
  vertices.push_back(make(q[1], u1, v0, c));
  vertices.push_back(make(q[2], u1, v1, c));
  vertices.push_back(make(q[3], u0, v1, c));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void appendRibbon(PartGeometry& out, const std::vector<RibbonPoint>& all, Vec3 camera) {
  std::vector<const RibbonPoint*> pts;
  pts.reserve(all.size());
  // Measured from the last point kept, not the last one seen, so a run of tiny steps still yields
  // a point once it adds up.
  for (const RibbonPoint& p : all)
    if (pts.empty() || Vec3::distance(pts.back()->position, p.position) > 1e-6f) pts.push_back(&p);
  const std::size_t n = pts.size();
  if (n < 2) return;
  const auto base = static_cast<uint32_t>(out.vertices.size());
  Vec3 lastSide{0, 1, 0};
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 at = pts[i]->position;
    const Vec3 back = i > 0 ? (at - pts[i - 1]->position).normalized() : Vec3{};
    const Vec3 ahead = i + 1 < n ? (pts[i + 1]->position - at).normalized() : Vec3{};
    // Two unit vectors summed point midway through the corner; at either end one is zero and the
    // other decides alone.
    Vec3 dir = (back + ahead).normalized();
    if (dir == Vec3{}) dir = ahead == Vec3{} ? back : ahead;  // doubles back on itself
    Vec3 side = Vec3::cross(dir, camera - at).normalized();
    if (side == Vec3{}) side = lastSide;  // runs straight at the camera
    lastSide = side;
    const Vec3 half = side * (pts[i]->width * 0.5f);
    out.vertices.push_back(make(at + half, pts[i]->u, 1.f, pts[i]->color));
    out.vertices.push_back(make(at - half, pts[i]->u, 0.f, pts[i]->color));
  }
  // Point i owns vertices 2i and 2i + 1; with base 0, piece 1 becomes 2, 3, 4 and 3, 5, 4.
  for (uint32_t i = 0; i + 1 < n; ++i)
    for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) out.indices.push_back(base + 2 * i + k);
}

}  // namespace ps
