#pragma once

namespace ps {

class Runtime;

namespace boxmode {

// Leaves the game after this frame; without a system service (a test, a
// tool) nothing happens.
void quitGame(Runtime& rt);

}  // namespace boxmode
}  // namespace ps
