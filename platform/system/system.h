#pragma once
// Leaving the game, and handing a link to the desktop: the browser for a web
// page, whatever program owns the scheme for an app store's link, the file
// manager for a folder.
#include <filesystem>
#include <functional>
#include <string>

namespace ps {

class Log;

class System {
 public:
  // What hands a link to the desktop; true when it took it. None (headless,
  // tests): nothing opens and the log says what would have.
  using Opener = std::function<bool(const std::string& url)>;

  explicit System(Log& log, Opener opener = {}) : log_(log), opener_(std::move(opener)) {}

  // False when nothing opened it; the game carries on either way.
  bool openURL(const std::string& url);

  // The frame loop ends the run after the frame that asked.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // SDL's opener (SDL_OpenURL), for a session with a window.
  static Opener desktopOpener();

  // The name the build gives the game; it begins the screenshots' names.
  static constexpr const char* productName() { return "PinSling"; }
  // The app's own folder for the files it makes (pictures, what it shares);
  // empty until the session names it.
  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  void setPersistentDataPath(std::filesystem::path folder) { dataPath_ = std::move(folder); }

 private:
  Log& log_;
  Opener opener_;
  bool quitRequested_ = false;
  std::filesystem::path dataPath_;
};

}  // namespace ps
