#include "game/game_runtime.h"

#include "game/game_components.h"
#include "platform/android/android_bridge.h"
#include "platform/io/preferences.h"

namespace ps {

GameRuntime::GameRuntime(GameRuntimeOptions options)
    : PlatformRuntime({.dataDir = std::move(options.dataDir),
                       .seed = options.seed,
                       .screenWidth = options.screenWidth,
                       .screenHeight = options.screenHeight}),
      prefsFile_(std::move(options.prefsFile)) {
  registerGameComponents(registry());
  log().setKeepEntries(options.keepLog);
  if (!prefsFile_.empty()) reopenPrefs();
  if (options.android) {
    android_ = std::make_unique<DesktopAndroidBridge>(*this);
    services().android = android_.get();
  }
}

GameRuntime::~GameRuntime() {
  if (prefs_ && services().prefs == prefs_.get()) services().prefs = nullptr;
  if (android_ && services().android == android_.get()) services().android = nullptr;
  prefs_.reset();
  android_.reset();
}

void GameRuntime::reopenPrefs() {
  services().prefs = nullptr;
  prefs_.reset();
  prefs_ = std::make_unique<Preferences>(prefsFile_, log());
  services().prefs = prefs_.get();
}

}  // namespace ps
