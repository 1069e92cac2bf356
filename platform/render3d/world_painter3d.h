#pragma once
// Draws a perspective main camera's world with OpenGL ES 3 into an offscreen
// framebuffer (colour and depth, at the screen size) and hands the picture to
// the 2D renderer as the frame's world layer; canvases and overlays then draw
// over it as ever. With an orthographic camera it does nothing: the 2D
// renderer draws that world itself.
//
// Back to front: the camera's background colour; every live MeshRenderer
// whose colour is opaque, sorted by the depth buffer; then, blended over them
// and behind nearer solid ones, the live parts of every drawn kind the 3D
// view draws (drawn_kinds.h: the see-through MeshRenderers, TextMesh,
// SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem), lower
// sortingOrder first, then farther first.
//
// A frame whose first solid meshes are drawn as in the frames before starts
// from the picture kept of them (draw_prefix_cache.h). The picture is drawn
// upside down and read back straight into the 2D renderer's texture, in the
// byte order of its frame where GL offers it, so that neither side
// converts or flips a pixel.
//
// The context is made at the first perspective frame: on the window when
// there is one, else (or when that fails) on Mesa's surfaceless EGL. When none
// can be had the log says why, once, and such frames show the background
// colour under the canvases: the game goes on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Window;

namespace ps {

class Camera;
class DrawnKinds;
class GLPainter;
class Renderer;
class Runtime;

class WorldPainter3D {
 public:
  // Becomes `renderer`'s world painter until it goes; `window` null: headless.
  WorldPainter3D(Runtime& runtime, Renderer& renderer, SDL_Window* window);
  ~WorldPainter3D();
  WorldPainter3D(const WorldPainter3D&) = delete;
  WorldPainter3D& operator=(const WorldPainter3D&) = delete;

  // Whether a context was asked for yet, and why there is none (empty: there is).
  bool tried() const { return tried_; }
  const std::string& unavailable() const { return why_; }
  // "window" or "surfaceless EGL"; empty without a context.
  std::string contextKind() const;
  // How many of the last frame's solid meshes came from the picture kept
  // from earlier frames instead of being drawn (see draw_prefix_cache.h).
  std::size_t keptDraws() const { return keptDraws_; }

 private:
  bool paint(const Camera& camera);  // whether its picture covers the frame
  bool start();
  // The steps of a frame, in this order.
  void setCamera(const Camera& camera);  // the view, and what every draw depends on
  void setLights();
  void drawSolids();
  void drawSeeThrough();
  bool handOver();  // the picture into the 2D renderer's frame; whether it got there

  Runtime& runtime_;
  Renderer& renderer_;
  SDL_Window* window_;
  std::unique_ptr<GLPainter> gl_;
  const DrawnKinds* kinds_ = nullptr;  // the runtime's, found at the first frame
  bool tried_ = false;
  std::string why_;
  SDL_Texture* picture_ = nullptr;
  uint32_t pictureFormat_ = 0;
  std::size_t keptDraws_ = 0;
};

}  // namespace ps
