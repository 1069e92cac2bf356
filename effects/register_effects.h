#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components that end short-lived objects and make sprites blink:
// DestroySelf, SoundAutoDelete, PartAutoDestroy, ExplosionDestroy,
// SpriteBlinkingScript.
void registerEffectsComponents(ComponentRegistry& registry);

}  // namespace ps
