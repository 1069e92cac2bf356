#include "services/register_services.h"

#include "platform/engine/component_registry.h"
#include "services/ad_manager.h"
#include "services/rewards.h"
#include "services/safe_mode_button.h"

namespace ps {

void registerServiceComponents(ComponentRegistry& registry) {
  registry.add<AdManager>();
  registry.add<SafeModeButton>();
  registry.add<Rewards>();
}

}  // namespace ps
