#include "gadgets/outside_destroy.h"

#include "match/names.h"
#include "match/player_controller1_new.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

namespace {

// What has left the field still moves, and may touch things, for this long.
constexpr float kRemovalDelay = 1.5f;

}  // namespace

void OutsideDestroy::describe(Fields<OutsideDestroy>& f) {
  f.doc("The level border: removes what leaves this zone 1.5 s later, sparing a ball in a bubble and the bubbles.");
  f.field("aS", &OutsideDestroy::aS, "Sound of the ball leaving the field; found on the border at start.");
}

void OutsideDestroy::Start() { aS = gameObject().GetComponent<AudioSource>(); }

void OutsideDestroy::OnTriggerExit2D(Collider2D& other) {
  // A collider switched off, or on an object switched off, ends its touch
  // without going anywhere: the sling's pouch turns its trigger off after
  // every shot, and a sling without its pouch is no sling.
  if (!other.isActiveAndEnabled()) return;
  GameObject& leaving = other.gameObject();
  Runtime& rt = gameObject().runtime();
  if (leaving.CompareTag(tag::kPlayer)) {
    auto* player = leaving.GetComponent<PlayerController1New>();
    if (!player) {
      rt.Destroy(&leaving, kRemovalDelay);
    } else if (!player->inBubble) {
      if (aS) aS->Play();
      rt.Destroy(&leaving, kRemovalDelay);
    }
  } else if (!leaving.CompareTag(tag::kBubble)) {
    rt.Destroy(&leaving, kRemovalDelay);
  }
  rt.log().info(leaving.name());
}

}  // namespace ps
