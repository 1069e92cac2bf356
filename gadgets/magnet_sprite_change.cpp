/*
 * Reacts to the ball crossing a trigger zone by changing the sprite on a renderer at or above this
 * object. Entry also starts a coroutine that plays up to two particle emitters, which Start has
 * stopped beforehand so that the sparks wait for the ball.
 */
#include "gadgets/magnet_sprite_change.h"

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

void MagnetSpriteChange::describe(Fields<MagnetSpriteChange>& f) {
  f.doc("A magnet's look: lights its picture while the ball is in this zone and sparks when it comes in.");
  f.field("on", &MagnetSpriteChange::on, "Picture while the ball is near.");
  f.field("off", &MagnetSpriteChange::off, "Picture once the ball has left the zone.");
  f.field("particles", &MagnetSpriteChange::particles,
          "Two spark emitters: the first plays at once, the second up to 0.2 s later.");
}

ParticleSystem* MagnetSpriteChange::Emitter(std::size_t i) const {
  // An index past the end gives null just as an empty slot does, so callers handle a short list
  // and a lost emitter with the same test.
  return i < particles.size() ? particles[i].get() : nullptr;
}

void MagnetSpriteChange::Start() {
  for (std::size_t i = 0; i < 2; ++i) {
    ParticleSystem* emitter = Emitter(i);
    if (!emitter) return;
    emitter->Stop();
  }
}

void MagnetSpriteChange::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(tag::kPlayer)) return;
  Show(on);
  StartCoroutine(particlesPlay());
}

void MagnetSpriteChange::OnTriggerExit2D(Collider2D& other) {
  // The sparks play themselves out.
  if (other.gameObject().CompareTag(tag::kPlayer)) Show(off);
}

void MagnetSpriteChange::Show(const Sprite& look) {
  if (auto* picture = gameObject().GetComponentInParent<SpriteRenderer>()) picture->sprite = look;
}

Routine MagnetSpriteChange::particlesPlay() {
  ParticleSystem* first = Emitter(0);
  if (!first) co_return;
  if (!first->isPlaying()) first->Play();
  ParticleSystem* second = Emitter(1);
  // An emitter still playing from an earlier entry is left to run, and no wait is begun for it.
  if (!second || second->isPlaying()) co_return;
  co_await WaitForSeconds{gameObject().runtime().random().Range(0.f, 0.2f)};
  // Either may have gone during the wait.
  if (ParticleSystem* again = Emitter(1)) again->Play();
}

}  // namespace ps
