#pragma once
// Pictures of the screen written as PNG files into one folder, the app's
// persistent data folder, at the end of the frame that asked for them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"

namespace ps {

class Runtime;
class Renderer;

class ScreenCapture final : public EngineSystem {
 public:
  ScreenCapture(Runtime& runtime, std::filesystem::path folder);

  // Queues a picture of the whole screen at the screen's size, written under
  // `name` (relative to folder()) once the frame has ended, its scene loads
  // included; the file appears only then, whole (see saved_file.h). A
  // picture that cannot be written is reported on the log, once, never
  // appears, and failure() says why until the name is asked for again.
  void CaptureScreenshot(const std::string& name);
  std::optional<std::string> failure(const std::string& name) const;
  const std::filesystem::path& folder() const { return folder_; }

  // The window's renderer, whose drawn frame is read; none (headless): a
  // picture is drawn offscreen for each capture.
  void useRenderer(Renderer* renderer) { renderer_ = renderer; }

  void frameEnded() override;

 private:
  void write(Renderer& r, const std::string& name);
  void failed(const std::string& name, const std::string& why);

  Runtime& runtime_;
  std::filesystem::path folder_;
  Renderer* renderer_ = nullptr;
  std::vector<std::string> pending_;
  std::map<std::string, std::string> failures_;  // name -> why its last capture was not written
  bool swept_ = false;
};

}  // namespace ps
