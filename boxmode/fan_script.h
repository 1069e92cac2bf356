#pragma once
#include "core/object.h"
#include "core/routine.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace ps {

template <class T>
class Fields;

// The box-throw mode's fan: while the thrown ball is in the column of air
// above where the fan stood at its start (1 unit to the left of its centre,
// half a unit to the right), every physics step starts a small kick upwards:
// up by 1 to 1.5 at the next frame, down by 0.5 a tenth of a second later.
// Kicks overlap while the ball stays in the column. The kicks are drawn from
// the fan's own stream, begun afresh at its start from the run's seed: the
// same throw on a freshly built level meets the same fan, whatever the
// particles and the earlier levels drew from the shared stream before.
class FanScript : public Behaviour {
 public:
  static constexpr const char* kName = "FanScript";
  static void describe(Fields<FanScript>& f);

  Ref<GameObject> Ball;  // the last ball seen
  float offset = 0;      // 1 from start
  float FanLeftX = 0;
  float FanRightX = 0;
  Vec3 FanInitPos;
  float rotationsPerMinute = 1000.f;
  Ref<GameObject> FanAirPart;  // the air stream, kept at the fan

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  Routine FanEffectr(Ref<GameObject> _Ball);

 private:
  Random kickStrength_;
};

}  // namespace ps
