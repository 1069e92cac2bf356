#include "runner/session.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/game_runtime.h"
#include "runner/data_dir.h"
#include "services/share_notice.h"
#include "runner/refusal.h"

namespace fs = std::filesystem;

namespace ps::runner {
namespace {

// The folder for everything the game writes. SDL's preference path follows
// XDG_DATA_HOME on Linux and creates the folder.
fs::path userDir(const RunOptions& o) {
  if (!o.userDir.empty()) {
    std::error_code ec;
    fs::create_directories(o.userDir, ec);
    if (!fs::is_directory(o.userDir))
      throw Refusal{1, "user folder \"" + o.userDir + "\" cannot be made: " + ec.message()};
    return o.userDir;
  }
  char* dir = SDL_GetPrefPath("PinSling", "PinSling");
  if (!dir) throw Refusal{1, std::string("no folder for the game's files (") + SDL_GetError() + "); use --user-dir DIR"};
  fs::path path(dir);
  SDL_free(dir);
  return path;
}

// The locale whose language a player who has not chosen one gets: the one
// asked for, else with a window the desktop's first preferred one; a
// headless run has none (English), so that it plays the same on every machine.
std::string systemLocale(const RunOptions& o) {
  if (!o.locale.empty() || o.headless) return o.locale;
  std::string locale;
  if (SDL_Locale* preferred = SDL_GetPreferredLocales()) {
    if (preferred[0].language) {
      locale = preferred[0].language;
      if (preferred[0].country) locale += std::string("_") + preferred[0].country;
    }
    SDL_free(preferred);
  }
  return locale;
}

std::string startScene(const RunOptions& o, const Runtime& rt) {
  if (o.scene.empty()) {
    if (rt.buildList().empty())
      throw Refusal{1, "no scene to start: " + (rt.dataDir() / "scenes" / "build.json").string() +
                           " lists none; use --scene"};
    return rt.buildList().front();
  }
  if (rt.buildIndexOf(o.scene) < 0 && !fs::is_regular_file(o.scene)) {
    std::string known;
    for (const auto& n : rt.buildList()) known += (known.empty() ? "" : ", ") + n;
    throw Refusal{1, "unknown scene \"" + o.scene + "\": neither in the build list (" +
                         (known.empty() ? "empty" : known) + ") nor a scene file"};
  }
  return o.scene;
}

}  // namespace

Session::~Session() {
  // A run over before the device answered still says that there is no sound.
  if (audio)
    if (std::optional<std::string> failure = audio->finish()) noSound(*failure);
  audio.reset();
  if (capture) capture->useRenderer(nullptr);
  painter3d.reset();
  renderer.reset();
  window.reset();
  runtime.reset();
  system.reset();
  analytics.reset();
  android.reset();
  http.reset();
  prefs.reset();
}

void Session::open(const RunOptions& o) {
  runtime = std::make_unique<GameRuntime>(GameRuntimeOptions{
      .dataDir = findDataDir(o.data), .seed = o.seed, .screenWidth = o.width, .screenHeight = o.height, .keepLog = false,
      .locale = systemLocale(o)});
  Runtime& rt = *runtime;
  rt.log().setEcho(stdout);
  rt.log().setErrorEcho(stderr, "pinsling: ");
  const fs::path user = userDir(o);
  prefs.emplace(o.prefs.empty() ? user / "prefs.json" : fs::path(o.prefs), rt.log());
  rt.services().prefs = &*prefs;
  http.emplace();
  rt.services().http = &*http;
  android.emplace(rt);
  rt.services().android = &*android;
  analytics.emplace(user / "analytics.jsonl", rt);
  rt.services().analytics = &*analytics;
  if (o.verbose)
    rt.onSceneLoaded = [&rt](const std::string& name, int index) {
      rt.log().info("Scene loaded: " + name + " (build index " + std::to_string(index) + ")");
    };
  const std::string scene = startScene(o, rt);

  if (!o.headless) {
    std::string error;
    window = Window::open("Pin Sling", o.width, o.height, error);
    if (!window) throw Refusal{1, error};
    // A data folder without an icon is fine; a damaged one is worth a line.
    const fs::path icon = rt.dataDir() / "art" / "app_icon.png";
    if (std::string why; !window->setIcon(icon, &why) && fs::exists(icon)) rt.log().error(why);
    renderer = std::make_unique<Renderer>(rt, window->sdl());
    if (!renderer->ok()) throw Refusal{1, renderer->error()};
    // The first frame does not wait for the sound device; what the scene
    // plays meanwhile waits for it instead (see AudioOut::play).
    audio = AudioOut::openInBackground(rt);
    rt.services().audio = audio.get();
  } else if (!o.screenshot.empty()) {
    renderer = std::make_unique<Renderer>(rt, nullptr);
    if (!renderer->ok()) throw Refusal{1, renderer->error()};
  }
  rt.services().renderer = renderer.get();
  if (renderer) painter3d = std::make_unique<WorldPainter3D>(rt, *renderer, window ? window->sdl() : nullptr);
  // Headless, links only reach the log and the clipboard is the game's own: a test
  // or a bot opens no browser and touches no desktop.
  system.emplace(rt.log(), window ? System::desktopOpener() : System::Opener{},
                 window ? System::desktopClipboard() : System::Clipboard{});
  rt.services().system = &*system;
  // Screenshots and the picture of a share go to the app's own folder; what
  // is shared is put in a folder beside it that the file manager shows.
  system->setPersistentDataPath(user / "pictures");
  auto screenCapture = std::make_unique<ScreenCapture>(rt, system->persistentDataPath());
  capture = screenCapture.get();
  capture->useRenderer(renderer.get());
  rt.addSystem(std::move(screenCapture));
  rt.services().capture = capture;
  android->setShareSheet(desktopShareSheet(rt, *system, user / "share"));

  try {
    rt.loadSceneNow(scene);
  } catch (const std::exception& e) {
    throw Refusal{1, e.what()};
  }
}

void Session::pollServices() {
  http->poll();
  android->poll();
  if (audio)
    if (std::optional<std::string> failure = audio->poll()) {
      noSound(*failure);
      audio.reset();
    }
}

void Session::noSound(const std::string& why) { std::fprintf(stderr, "pinsling: no sound: %s\n", why.c_str()); }

}  // namespace ps::runner
