/*
 * Makes a runtime's GameManager at the first request and returns the same one afterwards; the
 * runtime owns it through Held.
 */
#include "boxmode/game_manager.h"

#include "platform/engine/runtime.h"

namespace ps {

namespace {
struct Held {
  std::unique_ptr<GameManager> gmInstance;
};
}  // namespace

GameManager& GameManager::instance(Runtime& rt) {
  std::unique_ptr<GameManager>& gmInstance = rt.owned<Held>().gmInstance;
  if (!gmInstance) gmInstance.reset(new GameManager());
  return *gmInstance;
}

}  // namespace ps
