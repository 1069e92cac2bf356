#pragma once
// The box-throw mode in a data folder of its own: the real art, sounds and
// templates with the fixture templates of tests/data/boxmode beside them, the
// real "Menu" and "Help" scenes and the fixture "Game" (three level templates
// that are only their names) as the build list, a real preferences file, a
// system service that records the links it is handed, and the game's
// components registered as the runner does. The mode's shared state is the
// runtime's, so each test starts it afresh, as at the start of the program.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boxmode/box_script.h"
#include "boxmode/game_manager.h"
#include "boxmode/scroll_view_controller.h"
#include "game/game_runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/system/system.h"
#include "runner/driver.h"
#include "tests/support/temp_folder.h"

namespace ps::boxtest {

namespace fs = std::filesystem;

inline const fs::path kFixtures = fs::path(PINSLING_TEST_DATA) / "boxmode";

inline fs::path makeBoxData(const fs::path& root) {
  const fs::path real = PINSLING_SOURCE_DATA;
  for (const char* d : {"art", "sounds", "fonts", "texts"})
    if (fs::exists(real / d)) fs::create_directory_symlink(real / d, root / d);
  fs::create_directories(root / "templates");
  for (const fs::path& from : {real / "templates", kFixtures / "templates"})
    for (const auto& e : fs::directory_iterator(from)) fs::create_symlink(e.path(), root / "templates" / e.path().filename());
  fs::create_directories(root / "scenes");
  for (const char* s : {"Menu", "Help"})
    fs::create_symlink(real / "scenes" / (std::string(s) + ".json"), root / "scenes" / (std::string(s) + ".json"));
  fs::create_symlink(kFixtures / "scenes" / "Game.json", root / "scenes" / "Game.json");
  std::ofstream(root / "scenes" / "build.json") << nlohmann::json{{"scenes", {"Menu", "Help", "Game"}}}.dump();
  return root;
}

struct BoxGame {
  BoxGame()
      : data(makeBoxData(folder)),
        rt({.dataDir = data, .seed = 5, .screenWidth = 540, .screenHeight = 960, .prefsFile = data / "prefs.json"}),
        system(rt.log(), [this](const std::string& url) {
          opened.push_back(url);
          return true;
        }) {
    rt.services().system = &system;
  }
  ~BoxGame() {
    rt.services() = {};
  }
  // A new store on the same file, as at the next start of the game.
  void openPrefs() {
    rt.reopenPrefs();
    prefs = rt.prefs();
  }
  void frames(int n = 1) { play.frames(n); }
  // Menus fade out before the scene they ask for loads.
  void framesUntilScene(const std::string& scene, int most = 60) { play.untilScene(scene, most); }
  GameManager& gm() { return GameManager::instance(rt); }
  int pref(const std::string& key) { return prefs->GetInt(key); }

  ps::testing::TempFolder folder{"pinsling-boxmode"};
  fs::path data;
  GameRuntime rt;
  Preferences* prefs = rt.prefs();
  runner::Driver play{rt};
  std::vector<std::string> opened;
  System system;
};

}  // namespace ps::boxtest
