#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the match and level flow: GameManagerNew, ButtonCanvas,
// LevelSelctionCanvas, LevelUnlock, MMCanvas.
void registerMatchComponents(ComponentRegistry& registry);

}  // namespace ps
