/*
 * Hands five component types to the registry it is given, one call for each type, and keeps no
 * state of its own.
 */
#include "services/register_services.h"

#include "platform/engine/component_registry.h"
#include "services/ad_manager.h"
#include "services/native_share.h"
#include "services/rewards.h"
#include "services/safe_mode_button.h"
#include "services/take_screenshot.h"

namespace ps {

void registerServiceComponents(ComponentRegistry& registry) {
  registry.add<AdManager>();
  registry.add<SafeModeButton>();
  registry.add<Rewards>();
  registry.add<takeScreenShot>();
  registry.add<NativeShare>();
}

}  // namespace ps
