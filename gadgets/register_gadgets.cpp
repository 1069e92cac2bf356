#include "gadgets/register_gadgets.h"

#include "gadgets/circular_motion.h"
#include "gadgets/pin_holder.h"
#include "gadgets/pins.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerGadgetComponents(ComponentRegistry& registry) {
  registry.add<Pins>();
  registry.add<PinHolder>();
  registry.add<CircularMotion>();
}

}  // namespace ps
