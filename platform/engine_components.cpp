/*
 * Puts the camera type into the caller's registry itself, then hands that same registry to one
 * function per component area.
 */
#include "platform/engine_components.h"

#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/field_codecs.h"
#include "platform/ui.h"

namespace ps {

void registerEngineComponents(ComponentRegistry& r) {
  r.add<Camera>();
  registerPhysics2DComponents(r);
  registerDrawingComponents(r);
  registerAudioComponents(r);
  registerAnimationComponents(r);
  registerUIComponents(r);
}

}  // namespace ps
