#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the match and level flow: GameManagerNew, ButtonCanvas,
// LevelSelctionCanvas, LevelUnlock, MMCanvas, and around them the level
// buttons' stars (LevelStars), the stars won (StarTotal), the settings
// panel (SettingsPanel) and the volumes it saves (AudioSettings).
void registerMatchComponents(ComponentRegistry& registry);

}  // namespace ps
