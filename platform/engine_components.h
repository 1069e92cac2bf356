#pragma once

namespace ps {

class ComponentRegistry;

// Every engine component type that scene data may name.
void registerEngineComponents(ComponentRegistry& r);
// By area; each is defined next to the components it registers.
void registerPhysics2DComponents(ComponentRegistry& r);
void registerDrawingComponents(ComponentRegistry& r);
void registerAudioComponents(ComponentRegistry& r);
void registerAnimationComponents(ComponentRegistry& r);

}  // namespace ps
