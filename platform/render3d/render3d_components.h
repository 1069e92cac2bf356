#pragma once

namespace ps {

class ComponentRegistry;
class DrawnKinds;

// MeshRenderer, Light and TextMesh, for scene data.
void registerRender3DComponents(ComponentRegistry& r);
// MeshRenderer and TextMesh, for the painters and the visibility watch.
void registerRender3DDrawnKinds(DrawnKinds& kinds);

}  // namespace ps
