/*
 * Turns a tap into one upward force on a separate paddle body; without a paddle the tap does
 * nothing and makes no sound.
 */
#include "gadgets/flipper.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/physics2d/components.h"

namespace ps {

void Flipper::describe(Fields<Flipper>& f) {
  f.doc("A flipper: a tap on this object kicks the paddle upwards and plays this object's sound.");
  f.field("flipper", &Flipper::flipper, "The paddle's body.");
  f.field("power", &Flipper::power, "Strength of the upward force, over one physics step, of a kick.");
}

void Flipper::OnMouseDown() {
  if (!flipper) return;
  // Straight up in the world, whichever way the flipper is turned.
  flipper->AddForce({0.f, power});
  // Looked up at each tap, and a missing source only leaves the kick silent.
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

}  // namespace ps
