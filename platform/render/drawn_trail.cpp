// How a TrailRenderer is drawn: a band from the object back along the points
// it left, thinning and fading with their age, in both views.
#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/paint3d.h"

namespace ps {
namespace {

// How far along its life a point born at `born` is, 0..1.
float age(const TrailRenderer& tr, double now, double born) {
  return tr.time > 0.f ? std::clamp(static_cast<float>((now - born) / tr.time), 0.f, 1.f) : 1.f;
}

void draw2D(Paint2D& p, const TrailRenderer& tr) {
  const double now = p.now;
  // Newest first: the trail starts at the object and thins out with age.
  std::vector<Paint2D::StripPoint>& strip = p.stripPoints();
  strip.clear();
  auto add = [&](Vec3 at, double born) {
    if (!strip.empty() && Vec2::distance(strip.back().position, at.xy()) < 1e-6f) return;
    const float t = age(tr, now, born);
    strip.push_back({at.xy(), tr.startWidth + (tr.endWidth - tr.startWidth) * t,
                     Color::lerp(tr.startColor, tr.endColor, t), t});
  };
  if (tr.emitting) add(tr.gameObject().transform().position(), now);
  const auto& pts = tr.points();
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) add(it->position, it->born);
  p.strip(strip, nullptr);
}

void draw3D(Paint3D& p, const TrailRenderer& tr) {
  const double now = p.now;
  std::vector<RibbonPoint>& ribbon = p.ribbon;
  ribbon.clear();
  auto add = [&](Vec3 at, double born) {
    const float t = age(tr, now, born);
    ribbon.push_back({at, tr.startWidth + (tr.endWidth - tr.startWidth) * t, Color::lerp(tr.startColor, tr.endColor, t), t});
  };
  if (tr.emitting) add(tr.gameObject().transform().position(), now);
  const auto& pts = tr.points();
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) add(it->position, it->born);
  appendRibbon(p.parts, ribbon, p.eye);
  p.drawParts(0);
}

std::optional<BoundingSphere> boundsOf(const TrailRenderer& tr) {
  std::vector<Vec3> points;
  points.reserve(tr.points().size() + 1);
  for (const auto& pt : tr.points()) points.push_back(pt.position);
  if (tr.emitting) points.push_back(tr.gameObject().transform().position());
  return boundsAround(points, std::max(tr.startWidth, tr.endWidth) * 0.5f);
}

}  // namespace

void TrailRenderer::drawn(Drawing<TrailRenderer>& d) {
  d.sortedBy<&TrailRenderer::sortingOrder>().in2D<draw2D>().in3D<draw3D>().bounds<boundsOf>();
}

}  // namespace ps
