#pragma once
// What the two slingshot balls (the older PlayerController and
// PlayerController1New) share: the bands from the posts to the pouch, and the
// drag that holds the ball within reach of the sling's centre.
#include <optional>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/game_object.h"

namespace ps {

class Component;
class LineRenderer;
class Rigidbody2D;
class Runtime;

namespace sling {

template <class T>
T* partOf(const Ref<GameObject>& o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// Enables or disables c, when there is one.
void switchOn(Component* c, bool on);

// Halfway between the two bands' posts.
Vec2 centre(const LineRenderer& band1, const LineRenderer& band2);

// Both bands from their posts to the pouch, in world space; false (and the
// rest left undrawn) when a band or the pouch is missing.
bool drawBands(LineRenderer* band1, LineRenderer* band2, const Ref<GameObject>& pouch, float startWidth,
               float endWidth);

// Moves the ball towards the pointer, no farther than maxStretch from the
// sling's centre, and the pouch with it. Says whether the pointer itself is
// beyond minStretch (the unclamped pull decides whether a release is a shot);
// nothing without a camera or the ball's body.
std::optional<bool> dragToPointer(Runtime& rt, Rigidbody2D* ball, Vec2 centre, float maxStretch, float minStretch,
                                  const Ref<GameObject>& pouch);

}  // namespace sling
}  // namespace ps
