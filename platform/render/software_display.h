#pragma once

struct SDL_Window;

namespace ps {

// Whether OpenGL on the window's display can only be Mesa's software
// rasteriser: an X server that offers no direct rendering (a virtual one
// such as Xvfb, or one reached over the network), or LIBGL_ALWAYS_SOFTWARE.
// False when it cannot tell (another window system, a build without X11).
bool openGLIsSoftwareOnly(SDL_Window* window);

}  // namespace ps
