#include "game/game_components.h"

#include "platform/component_registry.h"

namespace ps {

void registerGameComponents(ComponentRegistry& r) { (void)r; }

}  // namespace ps
