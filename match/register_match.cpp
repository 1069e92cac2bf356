#include "match/register_match.h"

#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "match/level_selction_canvas.h"
#include "match/level_unlock.h"
#include "match/mm_canvas.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerMatchComponents(ComponentRegistry& registry) {
  registry.add<GameManagerNew>();
  registry.add<ButtonCanvas>();
  registry.add<LevelSelctionCanvas>();
  registry.add<LevelUnlock>();
  registry.add<MMCanvas>();
}

}  // namespace ps
