#pragma once

namespace ps {

class ComponentRegistry;

// Every behaviour of the game that scene data may name: each layer adds its
// own (registerMatchComponents, registerLauncherComponents, ...).
void registerGameComponents(ComponentRegistry& registry);

}  // namespace ps
