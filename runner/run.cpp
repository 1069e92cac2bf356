#include "runner/run.h"

#include <cstdio>

#include "runner/frame_loop.h"
#include "runner/replay.h"
#include "runner/session.h"

namespace ps::runner {

int run(const RunOptions& o) {
#ifdef __EMSCRIPTEN__
  // The browser calls the frames after this call has ended (see
  // runInBrowser), so what they use lives on the heap.
  auto* replay = new Replay;
  if (!o.input.empty()) *replay = Replay::load(o.input, o.frames);
  auto* session = new Session;
  session->open(o);
  runInBrowser(*session, *replay, o);
#else
  Replay replay;
  if (!o.input.empty()) replay = Replay::load(o.input, o.frames);
  Session s;
  s.open(o);
  const int code = o.headless ? runHeadless(s, replay, o) : runWindowed(s, replay, o);
  // The log is buffered: what a stopped run logged is written before it goes.
  std::fflush(stdout);
  return code;
#endif
}

}  // namespace ps::runner
