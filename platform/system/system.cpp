/*
 * Passes links and clipboard texts to two functions given at construction, either of which may be
 * empty, and turns their answers into a bool and, on failure, a reason in the log.
 */
#include "platform/system/system.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace ps {

bool System::openURL(const std::string& url, std::string* why) {
  if (url.empty()) return false;
  if (!opener_) {
    log_.info("Would open " + url);
    if (why) *why = "nothing here opens links";
    return false;
  }
  const Opened opened = opener_(url);
  if (opened.ok) return true;
  log_.info("Could not open " + url + (opened.why.empty() ? "" : ": " + opened.why));
  if (why) *why = opened.why.empty() ? "the desktop did not take it" : opened.why;
  return false;
}

bool System::setClipboardText(const std::string& text) {
  clipboardText_ = text;
  // Without a clipboard function, keeping the text counts as success, whereas openURL without an
  // opener fails.
  if (!clipboard_) return true;
  const std::string refused = clipboard_(text);
  if (refused.empty()) return true;
  log_.info("Could not put the text on the clipboard: " + refused);
  return false;
}

System::Opener System::desktopOpener() {
  return [](const std::string& url) {
    // SDL hands the link to xdg-open (on Linux), which may be missing.
    if (SDL_OpenURL(url.c_str()) == 0) return Opened(true);
    // The message is copied into a string at once, since a later SDL error may overwrite SDL's own
    // buffer.
    return Opened(false, SDL_GetError());
  };
}

System::Clipboard System::desktopClipboard() {
  return [](const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
  };
}

}  // namespace ps
