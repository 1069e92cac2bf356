// How a LineRenderer is drawn: a band along its points, in both views (in 3D
// a ribbon that turns its face to the camera).
#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/paint3d.h"

namespace ps {
namespace {

bool hasPiece(const LineRenderer& l) { return l.positionCount() > 1; }

void draw2D(Paint2D& p, const LineRenderer& l) {
  std::vector<Vec3> world = l.worldPoints();
  // Repeated points have no direction to give the strip its sides.
  std::vector<Paint2D::StripPoint>& strip = p.stripPoints();
  strip.clear();
  float total = 0.f;
  for (const Vec3& at : world) {
    if (!strip.empty()) {
      float d = Vec2::distance(strip.back().position, at.xy());
      if (d < 1e-6f) continue;
      total += d;
    }
    strip.push_back({at.xy(), 0.f, {}, total});
  }
  for (Paint2D::StripPoint& s : strip) {
    float t = total > 0.f ? std::min(1.f, s.u / total) : 0.f;
    s.u = t;
    s.width = l.startWidth + (l.endWidth - l.startWidth) * t;
    s.color = Color::lerp(l.startColor, l.endColor, t);
  }
  p.strip(strip, p.texture(l.texture));
}

void draw3D(Paint3D& p, const LineRenderer& l) {
  const std::vector<Vec3> world = l.worldPoints();
  std::vector<RibbonPoint>& ribbon = p.ribbon;
  ribbon.clear();
  float total = 0.f;
  for (std::size_t i = 0; i < world.size(); ++i) {
    if (i > 0) total += Vec3::distance(world[i - 1], world[i]);
    ribbon.push_back({world[i], 0.f, {}, total});
  }
  for (RibbonPoint& r : ribbon) {
    const float t = total > 0.f ? std::min(1.f, r.u / total) : 0.f;
    r.u = t;
    r.width = l.startWidth + (l.endWidth - l.startWidth) * t;
    r.color = Color::lerp(l.startColor, l.endColor, t);
  }
  appendRibbon(p.parts, ribbon, p.eye);
  p.drawParts(p.picture(l.texture));
}

std::optional<BoundingSphere> boundsOf(const LineRenderer& l) {
  return boundsAround(l.worldPoints(), std::max(l.startWidth, l.endWidth) * 0.5f);
}

}  // namespace

// Drawn in 2D even with fewer than two points: the strip then draws nothing,
// but its picture is still looked up (and an unreadable one said).
void LineRenderer::drawn(Drawing<LineRenderer>& d) {
  d.sortedBy<&LineRenderer::sortingOrder>().shows3D<hasPiece>().in2D<draw2D>().in3D<draw3D>().bounds<boundsOf>();
}

}  // namespace ps
