#pragma once
// A runtime with the whole game in it: every platform and game component
// type that scene data may name, and the headless services a test, a tool
// or a benchmark asks for. The one way to make one; the runner's session
// adds its own window and services on top.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace ps {

class DesktopAndroidBridge;
class Preferences;

struct GameRuntimeOptions {
  std::filesystem::path dataDir;  // holds scenes/, templates/, art/, sounds/, fonts/
  uint64_t seed = 0;
  int screenWidth = 540;
  int screenHeight = 960;
  // A real preferences store on this file; none when empty.
  std::filesystem::path prefsFile = {};
  // The desktop stand-in for the Android activity, set as the runtime's.
  bool android = false;
  // False for long runs: the log keeps no entries in memory, as in
  // the runner's and the solver's runs.
  bool keepLog = true;
  // The system's locale ("zh_CN", "en_GB"); what a player who has not chosen
  // a language gets: English for none or one the game does not speak.
  std::string locale = {};
};

class GameRuntime : public PlatformRuntime {
 public:
  explicit GameRuntime(GameRuntimeOptions options = {});
  // The services it made go before the objects do (their last calls find
  // none), and the store's last write comes before its folder can go.
  ~GameRuntime() override;

  // Null unless asked for in the options.
  Preferences* prefs() { return prefs_.get(); }
  DesktopAndroidBridge* android() { return android_.get(); }
  // A new store on the same file, as at the next start of the game.
  void reopenPrefs();
  const std::string& locale() const { return locale_; }

 private:
  std::filesystem::path prefsFile_;
  std::string locale_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<DesktopAndroidBridge> android_;
};

}  // namespace ps
