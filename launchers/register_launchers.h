#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the launchers: PlayerController1New, TrajectoryNew2.
void registerLauncherComponents(ComponentRegistry& registry);

}  // namespace ps
