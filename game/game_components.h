#pragma once

namespace ps {

class ComponentRegistry;

// Every behaviour of the game that scene data may name.
void registerGameComponents(ComponentRegistry& r);

}  // namespace ps
