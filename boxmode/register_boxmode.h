#pragma once

namespace ps {

class ComponentRegistry;

// Every behaviour of the box-throw mode that scene data may name.
void registerBoxmodeComponents(ComponentRegistry& registry);

}  // namespace ps
