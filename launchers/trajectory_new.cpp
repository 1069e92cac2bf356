#include "launchers/trajectory_new.h"

#include "launchers/player_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"

namespace ps {

void TrajectoryNew::describe(Fields<TrajectoryNew>& f) {
  f.doc("Straight aiming line of the older slingshot, shown while the pointer is held.");
}

void TrajectoryNew::Start() {
  GameObject& self = gameObject();
  // The next ball is a clone of a ball that already made its line: it takes
  // that one over rather than carry a second, frozen where the clone found it.
  GameObject* line = self.findChild(kLineObject);
  if (!line) {
    line = &self.runtime().createObject(kLineObject, &self);
  }
  lr = line->GetComponent<LineRenderer>();
  if (!lr) lr = line->AddComponent<LineRenderer>();
  pc = self.GetComponent<PlayerController>();
  lr->startWidth = 0.05f;
  lr->endWidth = 0.05f;
  lr->setEnabled(false);
}

void TrajectoryNew::Update() {
  if (!lr) return;
  Runtime& rt = gameObject().runtime();
  Camera* cam = rt.mainCamera();
  // A spent ball has lost its controller: it aims nothing any more.
  if (!pc || !cam || !rt.input().GetMouseButton()) {
    lr->setEnabled(false);
    return;
  }
  lr->setEnabled(true);
  if (lr->positionCount() < 2) lr->setPositionCount(2);
  lr->useWorldSpace = true;
  const Vec2 pointer = cam->ScreenToWorldPoint(rt.input().mousePosition()).xy();
  const Vec2 mirrored = pc->slingCentre() * 2.f - pointer;
  lr->SetPosition(0, gameObject().transform().position());
  lr->SetPosition(1, {mirrored.x, mirrored.y, 0.f});
}

}  // namespace ps
