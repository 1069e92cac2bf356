// How a TextMesh is drawn: only by the 3D view, its letters on a quad in its
// object's plane, blended with the other see-through parts.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render3d/gl_painter.h"
#include "platform/render3d/text_mesh.h"

namespace ps {
namespace {

bool hasText(const TextMesh& t) { return !t.text.empty(); }

void draw3D(Paint3D& p, const TextMesh& tm) {
  auto& g = static_cast<GLPainter&>(p);
  const int pixels = std::clamp(tm.fontSize, 1, 512);
  const GLTextures::Text* t = g.textures->text(tm.text, tm.font, pixels);
  if (!t) return;
  const float k = tm.worldUnitsPerFontPixel();
  const Vec2 size{t->width * k, t->height * k};
  const Vec2 o = tm.anchorOffset(size);
  const Transform& tr = tm.gameObject().transform();
  const Vec3 q[4] = {tr.transformPoint({o.x, o.y, 0}), tr.transformPoint({o.x + size.x, o.y, 0}),
                     tr.transformPoint({o.x + size.x, o.y + size.y, 0}), tr.transformPoint({o.x, o.y + size.y, 0})};
  g.parts.quad(q, tm.color);
  g.drawParts(t->texture);
}

std::optional<BoundingSphere> boundsOf(const TextMesh& tm) {
  if (tm.text.empty()) return std::nullopt;
  const Vec2 size = tm.estimatedSize();
  return flatBoxBounds(tm.gameObject().transform(), tm.anchorOffset(size), size);
}

}  // namespace

// No sorting order: texts sort among the see-through parts as order 0.
void TextMesh::drawn(Drawing<TextMesh>& d) { d.shows3D<hasText>().in3D<draw3D>().bounds<boundsOf>(); }

}  // namespace ps
