#include "platform/render/software_display.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <SDL.h>
#include <SDL_syswm.h>

namespace ps {

bool openGLIsSoftwareOnly(SDL_Window* window) {
  if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::strcmp(forced, "0") != 0)
    return true;
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PINSLING_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  // Mesa renders on the graphics card through DRI3 or DRI2; NVIDIA's own
  // driver through its GLX extension. Without any of them, OpenGL is drawn
  // on the processor.
  for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, direct, &opcode, &event, &error)) return false;
  }
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace ps
