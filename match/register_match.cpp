/*
 * Hands the behaviour types of the pin game and its menus to the component registry, one add call
 * for each type.
 */
#include "match/register_match.h"

#include "match/audio_settings.h"
#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "match/level_selction_canvas.h"
#include "match/level_stars.h"
#include "match/level_unlock.h"
#include "match/mm_canvas.h"
#include "match/player_controller1_new.h"
#include "match/settings_panel.h"
#include "match/star_total.h"
#include "match/trajectory_new2.h"
#include "platform/engine/component_registry.h"

namespace ps {

// The registry is only borrowed for the calls below; no reference to it is kept. A type needs its
// complete definition to be added, hence an include for each one above.
void registerMatchComponents(ComponentRegistry& registry) {
  // The ball in the sling and the dots that preview its path.
  registry.add<PlayerController1New>();
  registry.add<TrajectoryNew2>();
  registry.add<GameManagerNew>();
  registry.add<ButtonCanvas>();
  registry.add<LevelSelctionCanvas>();
  registry.add<LevelUnlock>();
  registry.add<MMCanvas>();
  registry.add<LevelStars>();
  registry.add<StarTotal>();
  registry.add<SettingsPanel>();
  registry.add<AudioSettings>();
}

}  // namespace ps
