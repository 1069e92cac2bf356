#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the ads bridge and the safe-mode switch (AdManager,
// SafeModeButton, Rewards), and of screenshots and sharing (takeScreenShot,
// NativeShare).
void registerServiceComponents(ComponentRegistry& registry);

}  // namespace ps
