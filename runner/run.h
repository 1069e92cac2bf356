#pragma once
// One run of the game as its options ask: the replay read, the session set
// up, the frame loop run. Returns the exit status of a run that started;
// throws ReplayError or Refusal when it cannot start.
#include "runner/run_options.h"

namespace ps::runner {

int run(const RunOptions& o);

}  // namespace ps::runner
