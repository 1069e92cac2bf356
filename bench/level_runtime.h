#pragma once
// The runtime the level benchmarks play on: the whole platform and the
// game's components, over the source tree's data.
#include <utility>

#include "game/game_components.h"
#include "platform/platform.h"

namespace bench {

inline ps::Runtime::Options levelOptions() { return {.dataDir = PINSLING_SOURCE_DATA, .seed = 1}; }

struct GameRuntime : ps::PlatformRuntime {
  explicit GameRuntime(ps::Runtime::Options options = levelOptions()) : ps::PlatformRuntime(std::move(options)) {
    ps::registerGameComponents(registry());
  }
};

}  // namespace bench
