#pragma once
#include "core/routine.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Removes (or only switches off) a particle effect's object once its
// particles, its children's included, have died out. It looks twice a
// second rather than every frame: an effect may well outlive its last
// particle by a moment.
class PartAutoDestroy : public Behaviour {
 public:
  static constexpr const char* kName = "PartAutoDestroy";
  static void describe(Fields<PartAutoDestroy>& f);

  bool OnlyDeactivate = false;  // switch the object off instead, so it can be shown again

  // Each enabling watches anew: an object switched off when its particles
  // died and switched on again is removed again when they die once more.
  void OnEnable() override;

 private:
  Routine CheckIfAlive();
};

}  // namespace ps
