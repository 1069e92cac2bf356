/*
 * Puts Camera into the given registry, building its description if nothing has yet.
 */
#include "platform/engine/engine_components.h"

#include "platform/engine/camera.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"

namespace ps {

void registerEngineComponents(ComponentRegistry& r) { r.add<Camera>(); }

}  // namespace ps
