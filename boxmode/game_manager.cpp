/*
 * Hands out the single manager; creation takes no lock, so call it from one thread.
 */
#include "boxmode/game_manager.h"

namespace ps {

GameManager& GameManager::instance() {
  if (!gmInstance) gmInstance.reset(new GameManager());
  return *gmInstance;
}

}  // namespace ps
