#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the effects and the presentation around the play:
// objects that end themselves, blinking, random looks, backdrops, music and
// the fade between scenes.
void registerEffectsComponents(ComponentRegistry& registry);

}  // namespace ps
