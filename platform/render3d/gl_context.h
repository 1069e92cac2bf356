#pragma once
// An OpenGL ES 3 context to draw the 3D view in: on the game's window
// (through SDL), or without any display on Mesa's surfaceless EGL platform.
// Either way the drawing goes into an offscreen framebuffer, so the context
// needs no surface of its own.
#include <memory>
#include <string>

struct SDL_Window;

namespace ps {

class GLContext {
 public:
  virtual ~GLContext() = default;
  // Makes it current on this thread; false when that fails.
  virtual bool makeCurrent() = 0;
  // Leaves no context of ours current, so that SDL's own renderer (which
  // keeps track of its context) takes its own back on its next call.
  virtual void release() = 0;
  // "window" or "surfaceless EGL": for the log.
  virtual const char* kind() const = 0;

  // On `window` when there is one and it has OpenGL (falling back to
  // surfaceless EGL otherwise), else surfaceless EGL. The game's window is
  // opened without OpenGL, so that a 2D game on a display whose OpenGL is
  // software only never loads it; SDL's accelerated 2D renderer gives the
  // window OpenGL where the display draws it on the graphics card. Null, with `why`, when no
  // context can be made; also when PINSLING_NO_GL is set (non-empty), which
  // the tests and a player on a broken driver can use.
  static std::unique_ptr<GLContext> make(SDL_Window* window, std::string& why);
  static std::unique_ptr<GLContext> surfaceless(std::string& why);
  static std::unique_ptr<GLContext> onWindow(SDL_Window* window, std::string& why);
};

}  // namespace ps
