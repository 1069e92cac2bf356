#pragma once
// The runner's two frame loops. Each returns the run's exit status.
#include "runner/replay.h"
#include "runner/run_options.h"
#include "runner/session.h"

namespace ps::runner {

// Frames of 1/60 s as fast as the machine runs, until --frames or, without
// it, a while after the replay's last event; only the kept frame is drawn.
int runHeadless(Session& s, Replay& replay, const RunOptions& o);

// Frames as long as they really took, paced to the display, until --frames
// or until the window is closed.
int runWindowed(Session& s, Replay& replay, const RunOptions& o);

#ifdef __EMSCRIPTEN__
// The windowed loop's frames, each one called by the browser's animation
// frame; with --headless, the headless loop's fixed frames, a slice of them
// in each animation frame, nothing drawn. It does not return: the page keeps running after main has given
// the browser its thread back, so the session and replay must outlive the
// call: the session is freed when the loop stops, the replay lives on.
[[noreturn]] void runInBrowser(Session& s, Replay& replay, const RunOptions& o);
#endif

}  // namespace ps::runner
