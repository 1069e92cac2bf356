#pragma once

namespace ps {

class ComponentRegistry;

// The component types of the engine itself (the camera); each platform
// library registers its own beside it (see platform/platform.h).
void registerEngineComponents(ComponentRegistry& r);

}  // namespace ps
