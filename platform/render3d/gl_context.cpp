#include "platform/render3d/gl_context.h"

#include <array>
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

#ifdef __EMSCRIPTEN__
// A canvas has one WebGL context, whoever asks for it: the 3D view draws in
// the very context of SDL's 2D renderer, which keeps what it last bound
// (program, texture, blending) in a cache of its own. So the state the 2D
// renderer may rely on is taken when the 3D view starts and put back as it
// was when it ends.
class KeptGLState {
 public:
  void take() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    for (int unit = 0; unit < kUnits; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation_[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation_[1]);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) switches_[i] = glIsEnabled(kSwitches[i]);
    for (std::size_t i = 0; i < kPixelStores.size(); ++i) glGetIntegerv(kPixelStores[i], &pixelStores_[i]);
  }
  void putBack() const {
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    for (int unit = 0; unit < kUnits; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
    }
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    glBlendFuncSeparate(blend_[0], blend_[1], blend_[2], blend_[3]);
    glBlendEquationSeparate(equation_[0], equation_[1]);
    glDepthFunc(depthFunc_);
    glDepthMask(depthMask_);
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) (switches_[i] ? glEnable : glDisable)(kSwitches[i]);
    for (std::size_t i = 0; i < kPixelStores.size(); ++i) glPixelStorei(kPixelStores[i], pixelStores_[i]);
  }

 private:
  static constexpr int kUnits = 3;  // SDL's YUV textures use three
  static constexpr std::array<GLenum, 4> kSwitches{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
  static constexpr std::array<GLenum, 4> kPixelStores{GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT, GL_PACK_ROW_LENGTH,
                                                      GL_UNPACK_ROW_LENGTH};
  GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, framebuffer_ = 0, activeTexture_ = GL_TEXTURE0;
  GLint textures_[kUnits] = {};
  GLint viewport_[4] = {}, scissor_[4] = {}, blend_[4] = {}, equation_[2] = {}, depthFunc_ = GL_LESS;
  GLboolean depthMask_ = GL_TRUE;
  GLfloat clear_[4] = {};
  std::array<GLboolean, kSwitches.size()> switches_{};
  std::array<GLint, kPixelStores.size()> pixelStores_{};
};

class WindowGL final : public GLContext {
 public:
  // Made just after the context, which is current then: what the 2D
  // renderer had set is taken before the 3D view sets anything up.
  WindowGL(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) { kept_.take(); }
  // The context is not deleted: emscripten would take the canvas's event
  // handlers with it, SDL's input among them, and the 2D renderer still
  // draws in the same WebGL context.
  ~WindowGL() override { SDL_GL_MakeCurrent(window_, nullptr); }
  bool makeCurrent() override {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    kept_.take();
    return true;
  }
  void release() override {
    kept_.putBack();
    SDL_GL_MakeCurrent(window_, nullptr);
  }
  const char* kind() const override { return "window"; }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  KeptGLState kept_;
};
#else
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
#endif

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
