#pragma once
// Leaving the game, handing a link to the desktop (the browser for a web
// page, whatever program owns the scheme for an app store's link, the file
// manager for a folder), and putting a text on the clipboard.
#include <filesystem>
#include <functional>
#include <string>

namespace ps {

class Log;

class System {
 public:
  // What an opener answers: whether the desktop took the link, and when it
  // did not, why, if it says (a plain bool converts).
  struct Opened {
    Opened(bool ok, std::string why = {}) : ok(ok), why(std::move(why)) {}  // NOLINT: a bool answers too
    bool ok;
    std::string why;
  };
  // What hands a link to the desktop. None (headless, tests): nothing opens
  // and the log says what would have.
  using Opener = std::function<Opened(const std::string& url)>;
  // What puts a text on the desktop's clipboard: empty when it did, else why
  // not. None (headless, tests): the text is only kept here.
  using Clipboard = std::function<std::string(const std::string& text)>;

  explicit System(Log& log, Opener opener = {}, Clipboard clipboard = {})
      : log_(log), opener_(std::move(opener)), clipboard_(std::move(clipboard)) {}

  // False when nothing opened it, with the log saying so and `why` (when
  // given) the reason; the game carries on either way.
  bool openURL(const std::string& url, std::string* why = nullptr);

  // False, with the log saying why, when the desktop refused the text.
  // clipboardText() holds it either way: what a headless run or a test sees
  // of the clipboard.
  bool setClipboardText(const std::string& text);
  const std::string& clipboardText() const { return clipboardText_; }

  // The frame loop ends the run after the frame that asked.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // SDL's opener (SDL_OpenURL) and clipboard, for a session with a window.
  static Opener desktopOpener();
  static Clipboard desktopClipboard();

  // The name the build gives the game; it begins the screenshots' names.
  static constexpr const char* productName() { return "PinSling"; }
  // The app's own folder for the files it makes (pictures, what it shares);
  // empty until the session names it.
  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  void setPersistentDataPath(std::filesystem::path folder) { dataPath_ = std::move(folder); }

 private:
  Log& log_;
  Opener opener_;
  Clipboard clipboard_;
  std::string clipboardText_;
  bool quitRequested_ = false;
  std::filesystem::path dataPath_;
};

}  // namespace ps
