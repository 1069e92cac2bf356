#pragma once
#include <string>

namespace ps {

// docs/components.md: every component type that scene data may name, the
// engine's and each game layer's, as their own declarations describe them.
std::string gameComponentReference();

}  // namespace ps
