/*
 * Blinks a beam object by flipping its active state from a repeating call that is set up once at
 * start.
 */
#include "gadgets/laser.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void Laser::describe(Fields<Laser>& f) {
  f.doc("A laser's emitter: blinks its beam on and off, or leaves it as the scene has it.");
  f.field("laser", &Laser::laser, "The beam, an object carrying a LaserCollision.");
  f.field("onOffDelay", &Laser::onOffDelay, "Seconds between two switches of the beam.");
  f.field("startAfter", &Laser::startAfter, "Seconds from start to the first switch.");
  f.field("onOff", &Laser::onOff, "The beam blinks; false: it keeps the state the scene gives it.");
  f.method("LaserOnOff", &Laser::LaserOnOff);
}

void Laser::Start() {
  if (onOff) InvokeRepeating("LaserOnOff", startAfter, onOffDelay);
}

void Laser::LaserOnOff() {
  GameObject* beam = laser.get();
  if (!beam) return;
  // The new state is worked out from the beam's current one, so a beam that something else
  // switched in the meantime is inverted from there.
  beam->SetActive(!beam->activeSelf());
}

}  // namespace ps
