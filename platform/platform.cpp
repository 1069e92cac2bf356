/*
 * Puts the whole platform into a Runtime at construction. Component types go into the registry
 * first, then the systems are handed to addSystem one by one, and their order there is their order
 * within a frame. Most systems take the runtime itself, which works because the base class is
 * already built by then.
 */
#include "platform/platform.h"

#include <memory>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_components.h"
#include "platform/io/preferences.h"
#include "platform/physics2d/components.h"
#include "platform/physics2d/world.h"
#include "platform/physics3d/components.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render3d/render3d_components.h"
#include "platform/render3d/visibility.h"
#include "platform/ui/ui.h"

namespace ps {

void registerPlatformComponents(ComponentRegistry& r) {
  registerEngineComponents(r);
  registerPhysics2DComponents(r);
  registerPhysics3DComponents(r);
  registerDrawingComponents(r);
  registerRender3DComponents(r);
  registerAudioComponents(r);
  registerAnimationComponents(r);
  registerUIComponents(r);
}

PlatformRuntime::PlatformRuntime(Options options) : Runtime(std::move(options)) {
  // registry() belongs to the Runtime base, so it can be used only after the initializer list has
  // run.
  registerPlatformComponents(registry());
  // The 3D view's kinds first: the visibility watch looks at meshes and
  // texts before the 2D parts.
  auto kinds = std::make_unique<DrawnKinds>();
  registerRender3DDrawnKinds(*kinds);
  registerDrawnKinds(*kinds);
  // Both register calls must come before this move, which leaves `kinds` null.
  addSystem(std::move(kinds));
  addSystem(std::make_unique<UIPointer>(*this));
  addSystem(std::make_unique<LabelTexts>(*this));
  addSystem(std::make_unique<Physics2D>(*this));
  addSystem(std::make_unique<Physics3D>(*this));
  addSystem(std::make_unique<CommitPreferences>(*this));
  addSystem(std::make_unique<VisibilityWatch>(*this));
}

}  // namespace ps
