#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the targets and level gadgets: Pins, PinHolder,
// CircularMotion.
void registerGadgetComponents(ComponentRegistry& registry);

}  // namespace ps
