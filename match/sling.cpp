/*
 * Stateless helpers that work on components the caller hands in. Drawing stretches each band from
 * its own object's position to the pouch, while dragging moves the ball and pouch through their
 * physics bodies. Both tell the caller, through the result, when a part they need is absent.
 */
#include "match/sling.h"

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps::sling {

void switchOn(Component* c, bool on) {
  if (c) c->setEnabled(on);
}

Vec2 centre(const LineRenderer& band1, const LineRenderer& band2) {
  return (band1.gameObject().transform().position().xy() + band2.gameObject().transform().position().xy()) * 0.5f;
}

bool drawBands(LineRenderer* band1, LineRenderer* band2, const Ref<GameObject>& pouch, float startWidth,
               float endWidth) {
  if (!pouch) return false;
  const Vec3 end = pouch->transform().position();
  for (LineRenderer* band : {band1, band2}) {
    if (!band) return false;
    // Indices 0 and 1 must exist before they are set; a line that already has more points keeps
    // its count.
    if (band->positionCount() < 2) band->setPositionCount(2);
    band->SetPosition(0, band->gameObject().transform().position());
    band->SetPosition(1, end);
    band->startWidth = startWidth;
    band->endWidth = endWidth;
    band->useWorldSpace = true;
  }
  return true;
}

std::optional<bool> dragToPointer(Runtime& rt, Rigidbody2D* ball, Vec2 centre, float maxStretch, float minStretch,
                                  const Ref<GameObject>& pouch) {
  Camera* cam = rt.mainCamera();
  if (!cam || !ball) return std::nullopt;
  const Vec2 pointer = cam->ScreenToWorldPoint(rt.input().mousePosition()).xy();
  const float d = Vec2::distance(pointer, centre);
  // With maxStretch 3 and the pointer 5 units right of the centre, the ball goes 3 units right,
  // yet the result compares 5 with minStretch.
  ball->MovePosition(d > maxStretch ? centre + (pointer - centre).normalized() * maxStretch : pointer);
  // The pouch follows the ball so that the bands stretch with it.
  if (auto* p = partOf<Rigidbody2D>(pouch)) p->MovePosition(ball->position());
  return d > minStretch;
}

}  // namespace ps::sling
