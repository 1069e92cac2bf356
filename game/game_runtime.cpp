#include "game/game_runtime.h"

#include "game/game_components.h"
#include "match/settings_panel.h"
#include "platform/ui/texts.h"
#include "platform/android/android_bridge.h"
#include "platform/io/preferences.h"

namespace ps {

GameRuntime::GameRuntime(GameRuntimeOptions options)
    : PlatformRuntime({.dataDir = std::move(options.dataDir),
                       .seed = options.seed,
                       .screenWidth = options.screenWidth,
                       .screenHeight = options.screenHeight}),
      prefsFile_(std::move(options.prefsFile)),
      locale_(std::move(options.locale)) {
  registerGameComponents(registry());
  // The language the player chose, else the system's, asked for at the end
  // of each frame: a choice, and a store deleted on the level list, show in
  // the very frame that made them.
  Texts& texts = Texts::of(*this);
  texts.chooser = [this] { return chosenLanguage(services().prefs, locale_); };
  log().setKeepEntries(options.keepLog);
  if (!prefsFile_.empty()) reopenPrefs();
  texts.use(texts.chooser());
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
