/*
 * Passes one registry through the six game layers in turn, as GameRuntime's constructor asks; the
 * engine's own types come from registerPlatformComponents, so a new layer needs its call here.
 */
#include "game/game_components.h"

#include "boxmode/register_boxmode.h"
#include "effects/register_effects.h"
#include "gadgets/register_gadgets.h"
#include "launchers/register_launchers.h"
#include "match/register_match.h"
#include "services/register_services.h"

namespace ps {

void registerGameComponents(ComponentRegistry& registry) {
  registerMatchComponents(registry);
  registerLauncherComponents(registry);
  registerGadgetComponents(registry);
  registerEffectsComponents(registry);
  registerServiceComponents(registry);
  registerBoxmodeComponents(registry);
}

}  // namespace ps
