#include "match/play_view.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace ps::play_view {

std::optional<Rect> rect(const Runtime& rt) {
  const Camera* cam = rt.mainCamera();
  if (!cam || !cam->orthographic) return std::nullopt;
  const float halfHeight = cam->orthographicSize;
  // A camera that names no least width shows what this screen's shape gives.
  const float halfWidth = cam->minVisibleWidth > 0.f ? cam->minVisibleWidth * 0.5f : cam->visibleSize().x * 0.5f;
  const Vec2 c = cam->gameObject().transform().position().xy();
  const Vec2 half{halfWidth + kMargin, halfHeight + kMargin};
  return Rect{c - half, c + half};
}

bool outside(const Runtime& rt, Vec2 centre, float radius) {
  const std::optional<Rect> r = rect(rt);
  if (!r) return false;
  // The nearest point of the rectangle to the centre.
  const Vec2 nearest{std::clamp(centre.x, r->min.x, r->max.x), std::clamp(centre.y, r->min.y, r->max.y)};
  return Vec2::distance(nearest, centre) > radius;
}

}  // namespace ps::play_view
