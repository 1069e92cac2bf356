#include "effects/scene_fade.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace ps {

// The runtime's scene-load gate while this fade is live: the fade's answer,
// or straight through once the fade has gone.
struct SceneFade::Gate {
  Ref<SceneFade> fade;
  bool operator()(const std::string&) const {
    SceneFade* f = fade.get();
    return !f || f->letSceneGo();
  }
};

void SceneFade::describe(Fields<SceneFade>& f) {
  f.doc("Fades a full-screen overlay out when the scene starts and in before the next scene loads.");
  f.field("overlay", &SceneFade::overlay, "Full-screen image over everything; its colour's alpha is driven.");
  f.field("fadeInTime", &SceneFade::fadeInTime, "Seconds the overlay takes to clear when the scene starts.");
  f.field("fadeOutTime", &SceneFade::fadeOutTime, "Seconds it takes to cover the screen before a scene load.");
}

void SceneFade::OnEnable() {
  phase_ = Phase::In;
  held_ = 0.f;
  show(1.f);  // the new scene's first frame is drawn covered
  gameObject().runtime().sceneLoadGate = Gate{Ref<SceneFade>(this)};
}

void SceneFade::OnDisable() {
  Runtime& rt = gameObject().runtime();
  std::function<bool(const std::string&)>& gate = rt.sceneLoadGate;
  if (const Gate* mine = gate.target<Gate>(); mine && mine->fade.get() == this) gate = nullptr;
  if (phase_ == Phase::Out) rt.input().setKeysTaken(false);
}

bool SceneFade::letSceneGo() {
  Image* image = overlay.get();
  if (!image) return true;
  if (phase_ != Phase::Out) {
    phase_ = Phase::Out;
    image->setEnabled(true);
    image->raycastTarget = true;
    gameObject().runtime().input().setKeysTaken(true);
    if (fadeOutTime <= 0) return true;
  }
  return alpha_ >= 1.f;
}

void SceneFade::Update() {
  const float dt = gameObject().runtime().time().unscaledDeltaTime;
  // Frame times add up to a fade time only within rounding: what is left
  // below a step's thousandth counts as done.
  constexpr float kDone = 1e-3f;
  if (phase_ == Phase::In) {
    if (held_ < kMostHeld && picturesPending()) {
      held_ += dt;
      return;
    }
    const float next = fadeInTime > 0 ? alpha_ - dt / fadeInTime : 0.f;
    if (next > kDone) return show(next);
    show(0.f);
    phase_ = Phase::Clear;
    // Cleared: nothing left to draw.
    if (Image* image = overlay.get()) image->setEnabled(false);
  } else if (phase_ == Phase::Out) {
    if (!gameObject().runtime().pendingScene()) return clearAgain();
    const float next = fadeOutTime > 0 ? alpha_ + dt / fadeOutTime : 1.f;
    show(next >= 1.f - kDone ? 1.f : next);
  }
}

bool SceneFade::picturesPending() const {
  const Renderer* renderer = gameObject().runtime().services().renderer;
  return renderer && renderer->picturesPending();
}

void SceneFade::clearAgain() {
  // Darkened for a load that nothing waits for any more, yet this scene is
  // still here: its file was refused. The scene goes on, seen and answering.
  gameObject().runtime().input().setKeysTaken(false);
  phase_ = Phase::In;
  show(alpha_);
}

void SceneFade::show(float alpha) {
  alpha_ = alpha;
  Image* image = overlay.get();
  if (!image) return;
  image->color.a = alpha;
  if (phase_ == Phase::In) {
    image->setEnabled(true);
    image->raycastTarget = false;
  }
}

}  // namespace ps
