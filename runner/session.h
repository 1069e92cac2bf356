#pragma once
// Everything one run owns, set up as its options ask and torn down in order:
// sound and drawing let go of their copies of the assets before the runtime
// goes, and the runtime's last OnDestroy calls may still save progress.
#include <memory>
#include <optional>

#include "platform/android/android_bridge.h"
#include "platform/audio/audio_out.h"
#include "platform/io/analytics.h"
#include "platform/io/http_client.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/window.h"
#include "platform/system/system.h"
#include "platform/render3d/world_painter3d.h"
#include "runner/run_options.h"

namespace ps::runner {

struct Session {
  std::optional<Preferences> prefs;
  std::optional<HttpClient> http;
  std::optional<DesktopAndroidBridge> android;
  std::optional<FileAnalytics> analytics;
  std::optional<System> system;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<WorldPainter3D> painter3d;  // a perspective camera's world, for the renderer
  std::unique_ptr<AudioOut> audio;
  ScreenCapture* capture = nullptr;  // one of the runtime's systems

  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // The runtime with the game's components, its log, the services, the
  // window with drawing and sound (or, headless, drawing only for a
  // screenshot), and the first scene loaded. Throws Refusal when any of it
  // cannot be had.
  void open(const RunOptions& o);

  // Answers that arrived since the last frame become visible between frames,
  // and so does the sound device once it is open (or could not be).
  void pollServices();

 private:
  static void noSound(const std::string& why);
};

}  // namespace ps::runner
