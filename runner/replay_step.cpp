/*
 * Advances the game by one frame; a false from the live source returns early, after beginFrame but
 * before the replay is touched.
 */
#include "runner/replay_step.h"

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"

namespace ps::runner {

bool replayStep(Runtime& rt, Replay& replay, long frame, float dt, const FrameSources& from) {
  if (from.poll) from.poll();
  rt.input().beginFrame();
  if (from.live && !from.live(rt.input())) return false;
  replay.apply(frame, rt);
  rt.step(dt);
  replay.releaseKeys(rt.input());
  return true;
}

}  // namespace ps::runner
