#include "runner/run.h"

#include <cstdio>

#include "runner/frame_loop.h"
#include "runner/replay.h"
#include "runner/session.h"

namespace ps::runner {

int run(const RunOptions& o) {
  Replay replay;
  if (!o.input.empty()) replay = Replay::load(o.input, o.frames);
  Session s;
  s.open(o);
  const int code = o.headless ? runHeadless(s, replay, o) : runWindowed(s, replay, o);
  // The log is buffered: what a stopped run logged is written before it goes.
  std::fflush(stdout);
  return code;
}

}  // namespace ps::runner
