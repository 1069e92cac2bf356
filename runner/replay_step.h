#pragma once
// One frame of a run with a replay, the same for the windowed and the
// headless runner, the solver, the level tests and the benchmarks, so that
// every one of them feeds the game exactly as a player's run does.
#include <functional>

#include "runner/replay.h"

namespace ps {
class Input;
class Runtime;
}  // namespace ps

namespace ps::runner {

// The frame of a headless run: fixed, so that a replay gives the same run
// on every machine.
inline constexpr float kHeadlessFrame = 1.f / 60.f;

// What a frame takes in besides the replay; both may be left out.
struct FrameSources {
  // Lets the answers of services (web requests, the Android activity) in
  // between frames.
  std::function<void()> poll = nullptr;
  // The frame's live input (a window's events), after the input's new frame
  // has begun and before the replay's events; false ends the run.
  std::function<bool(Input&)> live = nullptr;
};

// Runs frame `frame` (counted from 1) of `dt` seconds: services polled, a new
// input frame, live input, the replay's events of the frame, the step, and
// the replay's keys let go. False, with the frame not stepped, when the live
// input ends the run.
bool replayStep(Runtime& rt, Replay& replay, long frame, float dt, const FrameSources& from = {});

}  // namespace ps::runner
