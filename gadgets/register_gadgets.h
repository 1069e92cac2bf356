#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the targets and level gadgets.
void registerGadgetComponents(ComponentRegistry& registry);

}  // namespace ps
