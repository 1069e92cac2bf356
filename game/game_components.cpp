#include "game/game_components.h"

#include "gadgets/circular_motion.h"
#include "gadgets/pin_holder.h"
#include "gadgets/pins.h"
#include "launchers/player_controller1_new.h"
#include "launchers/trajectory_new2.h"
#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "match/level_selction_canvas.h"
#include "match/level_unlock.h"
#include "match/mm_canvas.h"
#include "platform/component_registry.h"
#include "services/ad_manager.h"
#include "services/register_services.h"

namespace ps {

void registerGameComponents(ComponentRegistry& r) {
  r.add<GameManagerNew>();
  r.add<ButtonCanvas>();
  r.add<LevelSelctionCanvas>();
  r.add<LevelUnlock>();
  r.add<MMCanvas>();
  r.add<PlayerController1New>();
  r.add<TrajectoryNew2>();
  r.add<Pins>();
  r.add<CircularMotion>();
  r.add<PinHolder>();
  registerServiceComponents(r);
}

}  // namespace ps
