#pragma once
// The pin game's level flow in a data folder of its own: the real art,
// sounds, templates (the HUD among them), main menu and level list, and a
// build list of the real shape ("MainMenu", "LevelSelection", "Help", "1" ...
// "250", "Menu", "Game") whose levels are all the tiny fixture level. A real preferences
// file, the desktop stand-in for the Android activity, and the game's
// components registered as the runner does.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/game_runtime.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/ui/ui.h"
#include "runner/driver.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace ps::flow {

namespace fs = std::filesystem;

inline fs::path makeGameData(const fs::path& root) {
  const fs::path real = PINSLING_SOURCE_DATA;
  for (const char* d : {"art", "sounds", "templates", "texts"}) fs::create_directory_symlink(real / d, root / d);
  fs::create_directories(root / "scenes");
  nlohmann::json names = {"MainMenu", "LevelSelection", "Help"};
  for (const char* s : {"MainMenu", "LevelSelection", "Menu", "Game"})
    fs::create_symlink(real / "scenes" / (std::string(s) + ".json"), root / "scenes" / (std::string(s) + ".json"));
  const fs::path level = fs::path(PINSLING_TEST_DATA) / "flow" / "scenes" / "level.json";
  for (int n = 1; n <= 250; ++n) {
    names.push_back(std::to_string(n));
    fs::create_symlink(level, root / "scenes" / (std::to_string(n) + ".json"));
  }
  names.push_back("Menu");
  names.push_back("Game");
  std::ofstream(root / "scenes" / "build.json") << nlohmann::json{{"scenes", names}}.dump();
  return root;
}

struct Game {
  // `locale`: the system's, as the runner finds it (none: English).
  explicit Game(int screenWidth = 540, int screenHeight = 1080, std::string locale = {})
      : data(makeGameData(folder)),
        rt({.dataDir = data,
            .seed = 3,
            .screenWidth = screenWidth,
            .screenHeight = screenHeight,
            .prefsFile = data / "prefs.json",
            .android = true,
            .locale = std::move(locale)}) {}
  // A new store on the same file, as at the next start of the game.
  void openPrefs() {
    rt.reopenPrefs();
    prefs = rt.prefs();
  }
  void frames(int n = 1) { play.frames(n); }
  // Level `n` is the shipped level's scene from here on, not the fixture's.
  void useShippedLevel(int n) {
    const fs::path scene = data / "scenes" / (std::to_string(n) + ".json");
    fs::remove(scene);
    fs::create_symlink(fs::path(PINSLING_SOURCE_DATA) / "scenes" / scene.filename(), scene);
  }
  // A finger down at a screen point in one frame and up in the next.
  void tap(Vec2 at) { play.tap(at); }
  // The screen point at the middle of a user-interface element.
  static Vec2 middleOf(const GameObject& element) { return testing::middleOf(element); }
  // Frames until `scene` is the active one, at most `most`: a menu fades
  // out before the scene it asks for loads.
  void framesUntilScene(const std::string& scene, int most = 60) { play.untilScene(scene, most); }
  // One frame in which `key` goes down.
  void key(Key k) { play.key(k); }
  int adRequests() const {
    int n = 0;
    for (const auto& c : android.calls()) n += c.method == "showInterisitial";
    return n;
  }
  int errorLines() {
    int n = 0;
    for (const auto& e : rt.log().entries()) n += e.level == LogLevel::Error;
    return n;
  }

  testing::TempFolder folder{"pinsling-flow"};
  fs::path data;
  GameRuntime rt;
  Preferences* prefs = rt.prefs();
  DesktopAndroidBridge& android = *rt.android();
  // The game's frame: the Android stand-in's answers, then the frame's input.
  runner::Driver play{rt, [this] { android.poll(); }};
};

}  // namespace ps::flow
