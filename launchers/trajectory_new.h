#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class LineRenderer;
class PlayerController;

// The straight aiming line of the older slingshot: while the pointer is held
// anywhere, a line from the ball to the pointer mirrored through the sling's
// centre, the way the shot would go.
class TrajectoryNew : public Behaviour {
 public:
  static constexpr const char* kName = "TrajectoryNew";
  static constexpr const char* kLineObject = "Trajectory";
  static void describe(Fields<TrajectoryNew>& f);

  void Start() override;
  void Update() override;

 private:
  Ref<LineRenderer> lr;
  Ref<PlayerController> pc;
};

}  // namespace ps
