#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the ads bridge and the safe-mode switch: AdManager,
// SafeModeButton, Rewards.
void registerServiceComponents(ComponentRegistry& registry);

}  // namespace ps
