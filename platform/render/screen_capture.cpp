#include "platform/render/screen_capture.h"

#include <memory>
#include <system_error>

#include "platform/engine/runtime.h"
#include "platform/engine/saved_file.h"
#include "platform/render/renderer.h"

namespace ps {

ScreenCapture::ScreenCapture(Runtime& runtime, std::filesystem::path folder)
    : runtime_(runtime), folder_(std::move(folder)) {}

void ScreenCapture::CaptureScreenshot(const std::string& name) {
  failures_.erase(name);
  pending_.push_back(name);
}

std::optional<std::string> ScreenCapture::failure(const std::string& name) const {
  auto it = failures_.find(name);
  if (it == failures_.end()) return std::nullopt;
  return it->second;
}

void ScreenCapture::frameEnded() {
  if (pending_.empty()) return;
  std::vector<std::string> names;
  names.swap(pending_);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (!swept_) {
    // What a run killed while it wrote a picture left behind.
    removeStaleTemporaries(folder_);
    swept_ = true;
  }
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
    for (const std::string& n : names)
      failed(n, "picture " + (folder_ / n).string() + " not written: " + offscreen.error());
    return;
  }
  offscreen.draw();
  for (const std::string& n : names) write(offscreen, n);
}

void ScreenCapture::write(Renderer& r, const std::string& name) {
  if (!r.savePNG(folder_ / name)) failed(name, r.error());
}

void ScreenCapture::failed(const std::string& name, const std::string& why) {
  runtime_.log().error(why);
  failures_[name] = why;
}

}  // namespace ps
