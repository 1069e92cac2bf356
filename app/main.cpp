// The runner: reads the command line, sets up the runtime and its services,
// and runs the frame loop in a window or headless.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/data_dir.h"
#include "app/options.h"
#include "app/replay.h"
#include "game/game_components.h"
#include "platform/analytics.h"
#include "platform/android_bridge.h"
#include "platform/audio_out.h"
#include "platform/http_client.h"
#include "platform/load_context.h"
#include "platform/preferences.h"
#include "platform/renderer.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace ps::app {
namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (dragged window, breakpoint) must not throw the ball across the level
constexpr long kHeadlessTail = 60;     // frames run after the last replayed event when --frames is not given

// SIGINT or SIGTERM ends the frame loop, so that the run leaves through its
// normal exit and the saved progress is committed on the way. The handler
// only sets a flag, which is async-signal-safe; it is reset to the default
// by its first signal, so a second one ends a stuck run at once.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) { stopSignal = signal; }

void stopOnSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Something that stops the run before it starts; the message goes to stderr.
struct Refusal {
  int code;
  std::string message;
};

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

// Everything one run owns, in the order it must be torn down: sound and
// drawing let go of their copies of the assets before the runtime goes, and
// the runtime's last OnDestroy calls may still save progress.
struct Session {
  std::optional<Preferences> prefs;
  std::optional<HttpClient> http;
  std::optional<DesktopAndroidBridge> android;
  std::optional<FileAnalytics> analytics;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioOut> audio;

  ~Session() {
    audio.reset();
    renderer.reset();
    window.reset();
    runtime.reset();
    analytics.reset();
    android.reset();
    http.reset();
    prefs.reset();
  }

  // Answers that arrived since the last frame become visible between frames.
  void pollServices() {
    http->poll();
    android->poll();
  }
};

bool saveShot(Session& s, const RunOptions& o) {
  if (o.screenshot.empty()) return true;
  if (s.renderer->savePNG(o.screenshot)) return true;
  std::fprintf(stderr, "pinsling: %s\n", s.renderer->error().c_str());
  return false;
}

int runHeadless(Session& s, Replay& replay, const RunOptions& o) {
  Runtime& rt = *s.runtime;
  const long frames = o.frames ? *o.frames : replay.lastFrame() + kHeadlessTail;
  for (long f = 1; f <= frames && !stopSignal; ++f) {
    s.pollServices();
    rt.input().beginFrame();
    replay.apply(f, rt);
    rt.step(kHeadlessFrame);
    replay.releaseKeys(rt.input());
  }
  // Nothing is drawn on the way: only the frame that is kept.
  if (s.renderer) s.renderer->draw();
  return saveShot(s, o) ? 0 : 1;
}

int runWindowed(Session& s, Replay& replay, const RunOptions& o) {
  Runtime& rt = *s.runtime;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double target = 1.0 / 60.0;
  Uint64 last = SDL_GetPerformanceCounter() - static_cast<Uint64>(freq * target);
  bool shot = false;
  for (long f = 1; (!o.frames || f <= *o.frames) && !stopSignal; ++f) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    s.pollServices();
    rt.input().beginFrame();
    if (!s.window->pumpEvents(rt.input())) break;
    replay.apply(f, rt);
    float dt = static_cast<float>(static_cast<double>(begin - last) / freq);
    last = begin;
    rt.step(std::clamp(dt, 0.f, kLongestFrame));
    replay.releaseKeys(rt.input());
    s.renderer->draw();
    // The picture is read before it is shown; afterwards it is gone.
    if (o.frames && f == *o.frames) {
      if (!saveShot(s, o)) return 1;
      shot = true;
    }
    s.renderer->present();
    if (!s.renderer->vsync()) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / freq;
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
  }
  if (!shot && !o.screenshot.empty()) {
    s.renderer->draw();  // the window was closed: the last frame once more
    if (!saveShot(s, o)) return 1;
  }
  return 0;
}

int run(const RunOptions& o) {
  Replay replay;
  if (!o.input.empty()) replay = Replay::load(o.input, o.frames);

  Session s;
  s.runtime = std::make_unique<Runtime>(Runtime::Options{findDataDir(o.data), o.seed, o.width, o.height});
  Runtime& rt = *s.runtime;
  registerGameComponents(rt.registry());
  rt.log().setEcho(stdout);
  rt.log().setKeepEntries(false);
  const fs::path user = userDir(o);
  s.prefs.emplace(o.prefs.empty() ? user / "prefs.json" : fs::path(o.prefs), rt.log());
  rt.services().prefs = &*s.prefs;
  s.http.emplace();
  rt.services().http = &*s.http;
  s.android.emplace(rt);
  rt.services().android = &*s.android;
  s.analytics.emplace(user / "analytics.jsonl", rt);
  rt.services().analytics = &*s.analytics;
  if (o.verbose)
    rt.onSceneLoaded = [&rt](const std::string& name, int index) {
      rt.log().info("Scene loaded: " + name + " (build index " + std::to_string(index) + ")");
    };
  const std::string scene = startScene(o, rt);

  if (!o.headless) {
    std::string error;
    s.window = Window::open("Pin Sling", o.width, o.height, error);
    if (!s.window) throw Refusal{1, error};
    s.window->setIcon(rt.dataDir() / "art" / "app_icon.png");
    s.renderer = std::make_unique<Renderer>(rt, s.window->sdl());
    if (!s.renderer->ok()) throw Refusal{1, s.renderer->error()};
    s.audio = AudioOut::open(rt, error);
    if (!s.audio) std::fprintf(stderr, "pinsling: no sound: %s\n", error.c_str());
    rt.services().audio = s.audio.get();
  } else if (!o.screenshot.empty()) {
    s.renderer = std::make_unique<Renderer>(rt, nullptr);
    if (!s.renderer->ok()) throw Refusal{1, s.renderer->error()};
  }
  rt.services().renderer = s.renderer.get();

  try {
    rt.loadSceneNow(scene);
  } catch (const std::exception& e) {
    throw Refusal{1, e.what()};
  }
  int code = o.headless ? runHeadless(s, replay, o) : runWindowed(s, replay, o);
  std::fflush(stdout);
  return code;
}

}  // namespace
}  // namespace ps::app

int main(int argc, char** argv) {
  using namespace ps::app;
  SDL_SetMainReady();
  RunOptions o;
  try {
    o = parseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "pinsling: %s (see --help)\n", e.what());
    return 2;
  }
  if (o.help) {
    std::fputs(usage(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("pinsling %s\n", PINSLING_VERSION);
    return 0;
  }
  // Before SDL starts: it sets handlers of its own only where none is set.
  stopOnSignals();
  int code;
  try {
    code = run(o);
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "pinsling: %s\n", e.what());
    code = 2;
  } catch (const Refusal& r) {
    std::fprintf(stderr, "pinsling: %s\n", r.message.c_str());
    code = r.code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pinsling: %s\n", e.what());
    code = 1;
  }
  // Stopped from outside: the shell's way of saying so, after a clean exit.
  if (stopSignal && code == 0) code = 128 + stopSignal;
  std::fflush(stdout);
  IMG_Quit();
  SDL_Quit();
  return code;
}
