/*
 * Turns a contact into a lost level. Start finds the referee, and OnCollisionEnter2D decides
 * whether the contact counts. GoOff then tells the referee, and only if that worked does Explode
 * clone the effect and destroy the bomb.
 */
#include "gadgets/bomb.h"

#include "match/game_manager_new.h"
#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

void Bomb::describe(Fields<Bomb>& f) {
  f.doc("A bomb: the ball touching it, or a hard enough contact of anything, loses the level and explodes it.");
  f.field("particles", &Bomb::particles, "The explosion, cloned at the bomb when it goes off.");
  f.field("gm", &Bomb::gm, "The level's referee; looked up by its tag at start.");
  f.field("minVelocity", &Bomb::minVelocity, "Relative contact speed above which any contact sets the bomb off.");
  f.field("throughRelativeVelocity", &Bomb::throughRelativeVelocity,
          "A hard contact of anything sets it off; false: only the ball does.");
}

void Bomb::Start() {
  GameObject* referee = gameObject().runtime().FindWithTag(tag::kGameManager);
  gm = referee ? referee->GetComponent<GameManagerNew>() : nullptr;
}

void Bomb::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  Log& log = gameObject().runtime().log();
  if (other && other->CompareTag(tag::kPlayer)) {
    // Without a referee the handler ends here, so neither the speed test nor the log line at the
    // end is reached.
    if (!GoOff()) return;
    Explode();
  }
  // The comparison is strict: with minVelocity 5, a contact at exactly 5 does nothing and one at
  // 5.1 sets the bomb off.
  if (collision.relativeVelocity.magnitude() > minVelocity && throughRelativeVelocity) {
    if (!GoOff()) return;
    log.info("BombThroughVelocity");
    Explode();
  }
  if (other) log.info(other->name());
}

bool Bomb::GoOff() {
  GameManagerNew* referee = gm.get();
  if (!referee) return false;
  // Set before CheckStatus is called, so that the check already finds the level lost.
  referee->gameOver = true;
  referee->CheckStatus();
  return true;
}

void Bomb::Explode() {
  Runtime& rt = gameObject().runtime();
  rt.Instantiate(particles, gameObject().transform().position(), Quat::identity());
  rt.Destroy(&gameObject());
}

}  // namespace ps
