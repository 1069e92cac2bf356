#pragma once
#include "platform/engine/runtime.h"

namespace ps {

class ComponentRegistry;

// Every component type of the platform that scene data may name: the
// engine's own, the 2D and 3D physics', the drawn parts' (2D and 3D), sound's,
// animation's and the user interface's.
void registerPlatformComponents(ComponentRegistry& r);

// A runtime with the whole platform in it, what the game, its tools and its
// tests run on: every platform component type, the drawn kinds (which the
// painters and the visibility watch walk; they take no turn), and the
// systems that take their turns in each frame, in this order: the user
// interface (a press on it goes no further), the labels' words in the
// language chosen, the 2D physics, the 3D physics,
// saving the preferences, telling objects that left the camera's view
// (OnBecameInvisible).
class PlatformRuntime : public Runtime {
 public:
  explicit PlatformRuntime(Options options);
};

}  // namespace ps
