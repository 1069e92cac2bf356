/*
 * Hands a link to the opener and logs when there is none or it refuses; an empty link fails
 * without a log line.
 */
#include "platform/system/system.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace ps {

bool System::openURL(const std::string& url) {
  if (url.empty()) return false;
  if (!opener_) {
    log_.info("Would open " + url);
    return false;
  }
  if (opener_(url)) return true;
  log_.info("Could not open " + url);
  return false;
}

System::Opener System::desktopOpener() {
  // SDL_OpenURL returns 0 on success.
  return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

}  // namespace ps
