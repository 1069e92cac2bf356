// Presses on the user interface: which element is hit, buttons and lists.
#include <cmath>

#include "platform/audio/audio_out.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tree.h"

namespace ps {
namespace {

bool takesPresses(const GameObject& o) {
  if (const Image* i = o.GetComponent<Image>(); i && i->isActiveAndEnabled() && i->raycastTarget) return true;
  if (const Text* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled() && t->raycastTarget) return true;
  return false;
}

// The nearest live component of type T on the object or above it, up to its canvas.
template <class T>
T* liveInParents(GameObject* o) {
  for (; o; o = o->parent()) {
    if (T* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

GameObject* uiHitTest(Runtime& rt, Vec2 screenPoint) {
  std::vector<const Canvas*> canvases = canvasesInOrder(rt);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const Vec2 p = (*c)->screenToCanvas(screenPoint);
    const GameObject* top = nullptr;
    // Later in the walk is drawn later, so on top: the last hit wins.
    walkCanvas(**c, [&](const GameObject& o, const UIFrame& f) {
      if (takesPresses(o) && f.clip.contains(p) && f.onCanvas().contains(p)) top = &o;
    });
    if (top) return const_cast<GameObject*>(top);
  }
  return nullptr;
}

bool pressUI(Runtime& rt, Vec2 screenPoint) {
  GameObject* hit = uiHitTest(rt, screenPoint);
  if (!hit) return false;
  if (Button* b = liveInParents<Button>(hit); b && b->interactable) {
    b->pressed_ = true;
    b->pressedAt_ = screenPoint;
  }
  if (ScrollRect* s = liveInParents<ScrollRect>(hit)) {
    s->held_ = true;
    s->dragging_ = false;
    s->velocity_ = 0;
    s->pressedAt_ = s->last_ = screenPoint;
  }
  return true;
}

// --- Button --------------------------------------------------------------------------

Color Button::stateColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::Update() {
  if (!pressed_) return;
  Input& in = gameObject().runtime().input();
  const Vec2 at = in.mousePosition();
  if (!interactable) {
    pressed_ = false;
    return;
  }
  // A press that turns into scrolling the list is no longer a press of this button.
  if (Vec2::distance(at, pressedAt_) > kDragThreshold)
    if (ScrollRect* s = liveInParents<ScrollRect>(&gameObject()); s && s->isDragging()) pressed_ = false;
  if (!pressed_ || in.GetMouseButton()) return;
  pressed_ = false;
  GameObject* under = uiHitTest(gameObject().runtime(), at);
  if (under && liveInParents<Button>(under) == this) click();
}

void Button::click() {
  Runtime& rt = gameObject().runtime();
  if (clickSound)
    if (AudioOut* out = rt.services().audio) out->play(clickSound, 1.f, false);
  // Copied: a call may change the list (or destroy this button's object).
  const std::vector<UICall> calls = onClick;
  for (const UICall& c : calls) {
    GameObject* target = c.target.get();
    if (!target) continue;
    Component* on = target->componentNamed(c.component);
    const NamedMethod* m = on ? on->type().findMethod(c.method) : nullptr;
    if (!m) {
      rt.log().error("button \"" + gameObject().path() + "\": \"" + target->path() + "\" has no " +
                     (c.component.empty() ? std::string("component") : c.component) + " with a method \"" + c.method + "\"");
      continue;
    }
    m->call(*on, c.argument);
  }
}

// --- ScrollRect -------------------------------------------------------------------------

void ScrollRect::Update() {
  Runtime& rt = gameObject().runtime();
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = rt.time().unscaledDeltaTime;
  const Input& in = rt.input();
  const bool alongY = vertical || !horizontal;
  auto axis = [alongY](Vec2 v) { return alongY ? v.y : v.x; };
  float pos = axis(c->anchoredPosition);
  if (held_ && in.GetMouseButton()) {
    const Vec2 at = in.mousePosition();
    if (!dragging_ && std::fabs(axis(at - pressedAt_)) > kDragThreshold) {
      dragging_ = true;
      last_ = pressedAt_;  // the content then stays under the finger, threshold included
    }
    if (dragging_) {
      const Canvas* canvas = c->canvas();
      const float perUnit = (canvas ? canvas->scale() : 1.f) * frameOf(c->gameObject()).scale.y;
      const float moved = axis(at - last_) / (perUnit != 0.f ? perUnit : 1.f);
      pos += moved;
      // The glide takes the speed of the last few frames, not of one jittery frame.
      if (dt > 0.f) velocity_ += (moved / dt - velocity_) * std::min(1.f, dt * 10.f);
    }
    last_ = at;
  } else {
    if (held_ && !dragging_) velocity_ = 0;
    held_ = dragging_ = false;
    if (velocity_ != 0.f && dt > 0.f) {
      pos += velocity_ * dt;
      velocity_ *= std::pow(std::clamp(deceleration, 0.f, 1.f), dt);
      if (std::fabs(velocity_) < 1.f) velocity_ = 0;
    }
  }
  if (pos < minPosition || pos > maxPosition) {
    pos = std::clamp(pos, minPosition, std::max(minPosition, maxPosition));
    velocity_ = 0;
  }
  if (pos != axis(c->anchoredPosition)) (alongY ? c->anchoredPosition.y : c->anchoredPosition.x) = pos;
}

std::optional<GameObject*> UIPointer::pointerPressed(Vec2 screenPoint) {
  if (pressUI(rt_, screenPoint)) return nullptr;
  return std::nullopt;
}

}  // namespace ps
