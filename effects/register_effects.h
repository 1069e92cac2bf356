#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the effects and the presentation around the play.
void registerEffectsComponents(ComponentRegistry& registry);

}  // namespace ps
