#pragma once

namespace ps {

class ComponentRegistry;

// MeshRenderer, Light and TextMesh, for scene data.
void registerRender3DComponents(ComponentRegistry& r);

}  // namespace ps
