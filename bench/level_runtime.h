#pragma once
// The runtime the level benchmarks play on: the whole game over the source
// tree's data, seeded as the level tests are.
#include "game/game_runtime.h"

namespace bench {

inline ps::GameRuntimeOptions levelOptions() { return {.dataDir = PINSLING_SOURCE_DATA, .seed = 1}; }

}  // namespace bench
