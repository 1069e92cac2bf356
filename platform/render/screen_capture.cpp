#include "platform/render/screen_capture.h"

#include <memory>
#include <system_error>

#include "platform/engine/runtime.h"
#include "platform/render/renderer.h"

namespace ps {

ScreenCapture::ScreenCapture(Runtime& runtime, std::filesystem::path folder)
    : runtime_(runtime), folder_(std::move(folder)) {}

void ScreenCapture::CaptureScreenshot(const std::string& name) { pending_.push_back(name); }

void ScreenCapture::frameEnded() {
  if (pending_.empty()) return;
  std::vector<std::string> names;
  names.swap(pending_);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (renderer_) {
    // The window's frame is drawn after the step; this one shows the same
    // scene, read before anything is presented.
    renderer_->draw();
    for (const std::string& n : names) write(*renderer_, n);
    return;
  }
  // Made for the capture and let go at once: a headless run draws nothing
  // otherwise.
  Renderer offscreen(runtime_, nullptr);
  if (!offscreen.ok()) {
    runtime_.log().info("Screenshot not written: " + offscreen.error());
    return;
  }
  offscreen.draw();
  for (const std::string& n : names) write(offscreen, n);
}

void ScreenCapture::write(Renderer& r, const std::string& name) {
  if (!r.savePNG(folder_ / name)) runtime_.log().info("Screenshot not written: " + r.error());
}

}  // namespace ps
