/*
 * Makes the older slingshot, the swipe kick, the drag-and-throw with its goal and the menu between
 * their scenes known to the registry, so that scene data can name them.
 */
#include "launchers/register_launchers.h"

#include "launchers/launcher_menu.h"
#include "launchers/player_controller.h"
#include "launchers/player_controller2.h"
#include "launchers/throw_goal.h"
#include "launchers/trajectory.h"
#include "launchers/trajectory_new.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerLauncherComponents(ComponentRegistry& registry) {
  registry.add<PlayerController>();
  registry.add<TrajectoryNew>();
  registry.add<PlayerController2>();
  registry.add<Trajectory>();
  registry.add<ThrowGoal>();
  registry.add<LauncherMenu>();
}

}  // namespace ps
