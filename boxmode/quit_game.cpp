/*
 * Asks the system service to quit, if the runtime has one.
 */
#include "boxmode/quit_game.h"

#include "platform/engine/runtime.h"
#include "platform/system/system.h"

namespace ps::boxmode {

void quitGame(Runtime& rt) {
  if (System* system = rt.services().system) system->quit();
}

}  // namespace ps::boxmode
