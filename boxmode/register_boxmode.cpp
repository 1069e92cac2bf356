/*
 * Hands the box-throw behaviours to the component registry, one add call for each type. The call
 * passes no arguments, so what the registry learns about a behaviour has to come from the type
 * itself, such as the static kName and describe that the behaviours declare. The includes above
 * are needed for the same reason: a forward declaration would not give the template those members.
 */
#include "boxmode/register_boxmode.h"

#include "boxmode/ball_script.h"
#include "boxmode/ball_theme_controller.h"
#include "boxmode/ball_throw_script.h"
#include "boxmode/box_mode_entry.h"
#include "boxmode/box_script.h"
#include "boxmode/box_theme_controller.h"
#include "boxmode/fan_script.h"
#include "boxmode/game_controller.h"
#include "boxmode/help_script.h"
#include "boxmode/level_loader_script.h"
#include "boxmode/level_no_text.h"
#include "boxmode/menu_btn_script.h"
#include "boxmode/object_throw_script.h"
#include "boxmode/push_button_script.h"
#include "boxmode/random_quots.h"
#include "boxmode/scroll_view_controller.h"
#include "boxmode/theme_controller.h"
#include "boxmode/ui_manager.h"
#include "boxmode/win_obj_script.h"
#include "platform/engine/component_registry.h"

namespace ps {

// A new behaviour of this mode needs both its header above and an add call here before scene data
// can name it.
void registerBoxmodeComponents(ComponentRegistry& registry) {
  // The level controller and the themes.
  registry.add<GameController>();
  registry.add<ThemeController>();
  registry.add<BallThemeController>();
  registry.add<BoxThemeController>();

  // Throwing, the ball and what it meets.
  registry.add<ObjectThrowScript>();
  registry.add<BallThrowScript>();
  registry.add<BallScript>();
  registry.add<BoxScript>();
  registry.add<WinObjScript>();
  registry.add<PushButtonScript>();
  registry.add<FanScript>();

  // Menus, the help screen and the level list.
  registry.add<MenuBtnScript>();
  registry.add<HelpScript>();
  registry.add<ScrollViewController>();
  registry.add<LevelLoaderScript>();
  registry.add<LevelNoText>();
  registry.add<UIManager>();
  registry.add<RandomQuots>();
  registry.add<BoxModeEntry>();
}

}  // namespace ps
