// How a MeshRenderer is drawn: only by the 3D view. A solid one goes with the
// world painter's solid pass, sorted by the depth buffer (see
// world_painter3d.cpp); a see-through one is blended with the other kinds.
#include "platform/engine/game_object.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render3d/gl_painter.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {
namespace {

bool blended(Paint3D& p, const MeshRenderer& m) {
  auto& g = static_cast<GLPainter&>(p);
  return GLPainter::seeThrough(m, g.textures->picture(m.texture));
}

void draw3D(Paint3D& p, const MeshRenderer& m) { static_cast<GLPainter&>(p).drawMesh(m); }

std::optional<BoundingSphere> boundsOf(const MeshRenderer& m) {
  const Transform& t = m.gameObject().transform();
  return BoundingSphere{t.position(), 0.5f * t.lossyScale().magnitude()};
}

}  // namespace

void MeshRenderer::drawn(Drawing<MeshRenderer>& d) {
  d.sortedBy<&MeshRenderer::sortingOrder>().shows3D<blended>().in3D<draw3D>().bounds<boundsOf>();
}

}  // namespace ps
