#include "gadgets/laser_collision.h"

#include "gadgets/pins.h"
#include "match/names.h"
#include "match/player_controller1_new.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

void LaserCollision::describe(Fields<LaserCollision>& f) {
  f.doc("A laser's beam: destroys whatever enters it but the ball, and sounds each time something enters.");
}

void LaserCollision::OnTriggerEnter2D(Collider2D& other) {
  GameObject& entering = other.gameObject();
  const bool ball = entering.CompareTag(tag::kPlayer) && entering.GetComponent<PlayerController1New>();
  if (!ball) {
    // A burnt pin is knocked first: its own step, later in this frame,
    // counts it out with the referee before it goes at the frame's end.
    // Without that the level would wait for ever for a pin that is gone.
    if (Pins* pin = entering.GetComponent<Pins>()) pin->ColorChange();
    gameObject().runtime().Destroy(&entering);
  }
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

}  // namespace ps
