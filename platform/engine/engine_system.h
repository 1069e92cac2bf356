#pragma once
#include <optional>

#include "core/vec.h"

namespace ps {

class GameObject;

// A part of the platform that takes its turn in the runtime's frame while the
// engine knows nothing of it (the 2D physics, the user interface, saving the
// preferences). The runtime calls every system at these points of a frame,
// in the order the systems were added; docs/architecture.md gives the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // A scene load is about to destroy the objects not kept.
  virtual void sceneEnding() {}
  // A new scene is about to join; the old one's objects are gone.
  virtual void sceneStarting() {}
  // One fixed step, after the behaviours' FixedUpdate.
  virtual void fixedStep(float dt) {}
  // A press at a screen point, in pixels from the bottom left with y up, as
  // the input and the camera measure them. A system that takes the press
  // returns the object it lands on (or null: taken, but no object gets it);
  // nothing leaves the press to the next system.
  virtual std::optional<GameObject*> pointerPressed(Vec2 screenPoint) { return std::nullopt; }
  // The very end of a frame, after its scene loads.
  virtual void frameEnded() {}
};

}  // namespace ps
