#pragma once
#include <filesystem>
#include <string>

namespace ps {

class Runtime;

// Custom analytics events by name.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void customEvent(const std::string& name) = 0;
};

// The desktop backend: one JSON line per event, {"event": NAME, "frame": N},
// appended to a file. The frame number rather than the time of day keeps two
// runs of the same replay byte for byte alike.
//
// Analytics must never stop the game: a file that cannot be written costs
// one line on the log (again only after a write has worked in between), and
// the event is dropped.
class FileAnalytics final : public Analytics {
 public:
  FileAnalytics(std::filesystem::path file, Runtime& runtime);
  void customEvent(const std::string& name) override;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  Runtime& runtime_;
  bool failing_ = false;
};

}  // namespace ps
