#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the launchers: the slingshot ball (PlayerController1New,
// TrajectoryNew2), the older slingshot (PlayerController, TrajectoryNew) and the
// swipe kick (PlayerController2), the drag-and-throw (Trajectory) and its goal
// (ThrowGoal), and the ways between their scenes (LauncherMenu).
void registerLauncherComponents(ComponentRegistry& registry);

}  // namespace ps
