#include "platform/render3d/gl_context.h"

#include <cstdlib>

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#endif
#include "platform/render3d/gl_api.h"

namespace ps {
namespace {

#ifndef __EMSCRIPTEN__
class SurfacelessEGL final : public GLContext {
 public:
  SurfacelessEGL(EGLDisplay d, EGLContext c) : display_(d), context_(c) {}
  // The display is left initialised: Mesa keeps one per platform for the
  // whole process anyway, and terminating it unloads the driver, which the
  // next 3D view in the process (a test's, a benchmark's) would load again,
  // and which leaves what the driver still held unreachable.
  ~SurfacelessEGL() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  bool makeCurrent() override { return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE; }
  void release() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
  const char* kind() const override { return "surfaceless EGL"; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};
#endif

class WindowGL final : public GLContext {
 public:
  WindowGL(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {}
  ~WindowGL() override {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }
  bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  void release() override { SDL_GL_MakeCurrent(window_, nullptr); }
  const char* kind() const override { return "window"; }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

#ifndef __EMSCRIPTEN__
std::string eglError(const char* what) {
  char code[16];
  SDL_snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

#endif

// Whatever context is current must at least be ES 3.0 for the shaders.
bool es3(std::string& why) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
#ifdef __EMSCRIPTEN__
  // WebGL 2 calls itself "OpenGL ES 3.0 (WebGL 2.0 ...)".
  const bool ok = version && SDL_strncmp(version, "OpenGL ES 3", 11) == 0;
#else
  const bool ok = !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
#endif
  if (!ok) {
    why = "the context is not OpenGL ES 3 (" + std::string(version ? version : "no version") + ")";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GLContext> GLContext::make(SDL_Window* window, std::string& why) {
  if (const char* off = std::getenv("PINSLING_NO_GL"); off && *off) {
    why = "PINSLING_NO_GL is set";
    return nullptr;
  }
  if (window) {
    if (auto c = onWindow(window, why)) return c;
    std::string windowWhy = why;
    if (auto c = surfaceless(why)) {
      why.clear();  // drawn after all
      return c;
    }
    why = windowWhy + "; " + why;
    return nullptr;
  }
  return surfaceless(why);
}

std::unique_ptr<GLContext> GLContext::surfaceless(std::string& why) {
#ifdef __EMSCRIPTEN__
  why = "a browser has no surfaceless EGL";
  return nullptr;
#else
  // Without libEGL, libepoxy would end the program at the first EGL call.
  if (!epoxy_has_egl()) {
    why = "no EGL library";
    return nullptr;
  }
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    why = "EGL offers no surfaceless platform";
    return nullptr;
  }
  EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) {
    why = eglError("eglGetPlatformDisplayEXT");
    return nullptr;
  }
  if (!eglInitialize(d, nullptr, nullptr)) {
    why = eglError("eglInitialize");
    return nullptr;
  }
  auto fail = [&](std::string text) {
    why = std::move(text);
    eglTerminate(d);
    return nullptr;
  };
  if (!epoxy_has_egl_extension(d, "EGL_KHR_no_config_context") && !epoxy_has_egl_extension(d, "EGL_MESA_configless_context"))
    return fail("EGL cannot make a context without a config");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(eglError("eglBindAPI"));
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext c = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (c == EGL_NO_CONTEXT) return fail(eglError("eglCreateContext"));
  auto context = std::make_unique<SurfacelessEGL>(d, c);
  if (!context->makeCurrent()) {
    why = eglError("eglMakeCurrent");
    return nullptr;
  }
  if (!es3(why)) return nullptr;
  return context;
#endif
}

std::unique_ptr<GLContext> GLContext::onWindow(SDL_Window* window, std::string& why) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
    why = "the window was opened without OpenGL";
    return nullptr;
  }
  // The attributes are SDL's global state: the 2D renderer's own context
  // was made before, and whatever comes later must not inherit ES 3.
  int profile = 0, major = 0, minor = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GLContext c = SDL_GL_CreateContext(window);  // also makes it current
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  if (!c) {
    why = std::string("no OpenGL ES 3 context on the window: ") + SDL_GetError();
    return nullptr;
  }
  auto context = std::make_unique<WindowGL>(window, c);
  if (!es3(why)) return nullptr;
  return context;
}

}  // namespace ps
