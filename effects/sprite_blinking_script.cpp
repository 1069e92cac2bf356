#include "effects/sprite_blinking_script.h"

#include <utility>

#include "platform/engine/engine_host.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/game_object.h"
#include "platform/render/drawing_components.h"

namespace ps {

namespace {
constexpr float kHalfBlink = 0.05f;  // seconds shown, then hidden
}

void SpriteBlinkingScript::describe(Fields<SpriteBlinkingScript>& f) {
  f.doc("Blinks the object's SpriteRenderer: 0.05 s shown, 0.05 s hidden, over and over.");
}

void SpriteBlinkingScript::Start() { isReady = true; }

void SpriteBlinkingScript::OnEnable() {
  if (!std::exchange(cutShort_, false)) return;
  // The blink that the deactivation ended would have shown the sprite again
  // and made the next blink ready; it may have left the sprite hidden.
  SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!sprite) return;
  sprite->setEnabled(true);
  isReady = true;
}

void SpriteBlinkingScript::Update() {
  if (!isReady) return;
  isReady = false;
  StartCoroutine(spriteBlink());
}

Routine SpriteBlinkingScript::spriteBlink() {
  // Runs when the sequence's frame goes, however it ends.
  struct Ending {
    SpriteBlinkingScript& owner;
    bool finished = false;
    ~Ending() { owner.cutShort_ = !finished; }
  } ending{*this};
  co_await WaitForSeconds{kHalfBlink};
  SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!sprite) {
    ending.finished = true;  // nothing to blink: stays not ready
    co_return;
  }
  sprite->setEnabled(false);
  co_await WaitForSeconds{kHalfBlink};
  if ((sprite = gameObject().GetComponent<SpriteRenderer>())) sprite->setEnabled(true);
  isReady = true;
  ending.finished = true;
}

}  // namespace ps
