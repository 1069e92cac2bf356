#pragma once
// Draws the scene through the main camera with SDL2's 2D renderer: into a
// window, or (headless) into a picture in memory that can be saved as PNG.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/vec.h"
#include "platform/engine/assets.h"
#include "platform/engine/component.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace ps {

class Runtime;
class Camera;
class Component;
class CopyCache;
class DrawnKinds;
class Paint2D;
class PictureDecoder;
class TextCache;

// What one frame shows, back to front:
//   1. the main camera's background colour (black without a camera, and then
//      no world either);
//   2. every live part of a drawn kind the 2D view draws (see
//      drawn_kinds.h: SpriteRenderer, LineRenderer, TrailRenderer,
//      ParticleSystem), by sortingOrder (higher on top), then by world z
//      (smaller z on top), then in the order the objects were made; for a
//      perspective camera, the world painter's picture instead (nothing
//      without one);
//   3. the user-interface canvases (see ui.h), by their sortingOrder;
//   4. the overlays, by their order, then by when they were added.
// Textures are made from data/art on first use and kept across scene loads
// while the new scene draws them: the first frame after a load lets go of
// every texture it did not draw (a picture needed again later is read
// again). The rest go with the renderer, which must therefore go before its
// Runtime.
class Renderer {
 public:
  // `window` null: offscreen, a software renderer on a picture of the
  // runtime's screen size; works without any display.
  Renderer(Runtime& runtime, SDL_Window* window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const { return sdl_ != nullptr; }
  const std::string& error() const { return error_; }  // why ok() is false
  bool vsync() const { return vsync_; }

  void draw();
  void present();  // shows the drawn frame in the window; nothing offscreen
  // The drawn frame as RGBA pixels at the screen size, rows top down; the
  // caller frees it with SDL_FreeSurface. Windowed: before present().
  SDL_Surface* capture();
  // The drawn frame as a PNG file, encoded in memory and written whole (see
  // saved_file.h); false, with error() naming the file and the cause, when it
  // is not written, and then no part of it is left.
  bool savePNG(const std::filesystem::path& file);

  // For layers drawn over the world. An overlay draws in SDL pixels (origin
  // top left, y down); toSdl() converts the game's screen points.
  using Overlay = std::function<void(Renderer&)>;
  int addOverlay(int order, Overlay draw);  // returns a handle for removeOverlay
  void removeOverlay(int handle);

  // Draws the world of a perspective main camera in place of steps 1 and 2
  // (the 3D drawing sets one), and says whether it covered the whole frame;
  // when it did not, the frame shows the background colour. Null: such a
  // camera's world is not drawn.
  using WorldPainter = std::function<bool(Renderer&, const Camera&)>;
  void setWorldPainter(WorldPainter paint) { worldPainter_ = std::move(paint); }

  SDL_Renderer* sdl() const { return sdl_; }
  // The SDL pixel format of what the frame is drawn into: a picture in it is
  // copied there without a conversion.
  uint32_t pixelFormat() const;
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 toSdl(Vec2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }
  // The sprite's texture, made on first use; null when it cannot be read
  // (reported once on the log), and while a picture decoded ahead is not
  // ready yet.
  SDL_Texture* texture(const Sprite& sprite);
  // With decoding ahead (on in a window, off offscreen so that the one kept
  // frame shows every picture), a picture of kAheadPixels or more is decoded
  // on a thread of its own once a frame has asked for it: the frames go on
  // without it until it is ready, and the frame after that makes its
  // texture. The first frame of a scene only notes what it asks for, since
  // its behaviours have not started yet (a backdrop is often swapped at
  // Start); what the next frame asks for again is decoded. While a scene
  // that follows another starts (from its first frame to the first with
  // nothing pending) every picture it asks for is decoded ahead, whatever its
  // size, and its new labels are made kTextBudget seconds' worth a frame (a
  // quarter of that in the frame of the load), the rest in the frames after. A scene's fade stays covering while picturesPending() (see
  // SceneFade), so none of that shows.
  static constexpr long kAheadPixels = 512 * 512;
  static constexpr double kTextBudget = 0.0015;
  void setDecodeAhead(bool on);
  // Asked for by the last frame drawn and not ready: a picture, or a label
  // left for a later frame.
  bool picturesPending() const;
  // Draws `count` vertices as triangles (`indices` of them, or in threes);
  // `texture` null for plain colour.
  void drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices = nullptr,
                     int indexCount = 0);
  // How many calls to SDL drew the world's parts in the last frame: parts
  // side by side in the frame's order that share a picture share a call.
  int worldDrawCalls() const;
  // Pictures kept at the size and turn they are drawn at (see copy_cache.h):
  // SDL's software renderer only; null otherwise.
  const CopyCache* keptCopies() const { return copies_.get(); }
  // Whether a picture made by texture() looks alike turned (see
  // copy_cache.h); asked only where copies are kept.
  bool looksAlikeTurned(SDL_Texture* texture) const { return alikeTurned_.count(texture) > 0; }

 private:
  void drawWorld(const Camera& camera);  // step 2 for an orthographic camera
  const DrawnKinds* kinds();

  Runtime& runtime_;
  SDL_Window* window_;
  SDL_Surface* target_ = nullptr;  // offscreen only
  SDL_Renderer* sdl_ = nullptr;
  std::string error_;
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
  bool geometryRefused_ = false;
  const DrawnKinds* kinds_ = nullptr;  // the runtime's, found at the first frame
  std::set<const SpriteAsset*> unreadable_;
  std::unique_ptr<PictureDecoder> decoder_;  // decoding ahead; null when off
  struct Ahead {
    const SpriteAsset* asset;
    uint64_t asked;  // the last frame (frames_) that asked for it
    bool requested;  // of the decoder
    // Decoded, and being copied into `made` from the top down.
    SDL_Surface* picture = nullptr;
    SDL_Texture* made = nullptr;
    int uploaded = 0;  // rows
  };
  // Pixels of decoded pictures copied into their textures in one frame.
  static constexpr long kUploadPixels = 1l << 20;
  long upload(Ahead& ahead, long most);  // the next band; the pixels it copied
  std::map<std::string, Ahead> ahead_;  // by the picture's name
  uint64_t frames_ = 0;      // frames drawn
  uint64_t drawnLoads_ = 0;  // the runtime's scene loads at the last frame drawn
  bool sceneFirstFrame_ = false;
  bool textDeferred_ = false;  // the last frame left labels for later
  bool starting_ = false;      // a following scene's first frames, until nothing is pending
  int sweepIn_ = 0;  // frames until the textures the new scene did not draw go
  void takeDecoded();
  void requestAsked();
  void dropUndrawn();
  SDL_Texture* makeTexture(const SpriteAsset& asset, SDL_Surface* picture, const std::string& error);
  std::set<const SDL_Texture*> alikeTurned_;
  std::unique_ptr<TextCache> text_;  // the canvases' labels

  struct OverlayEntry {
    int order, handle;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int nextHandle_ = 1;
  WorldPainter worldPainter_;

  // One live drawn part of the frame, with what decides its place in it.
  struct DrawItem {
    void (*draw)(Paint2D&, const Component&);
    int order;
    float z;
    SceneOrder at;
    const Component* what;
  };

  // Reused from frame to frame.
  std::vector<DrawItem> items_;
  std::unique_ptr<CopyCache> copies_;
  std::unique_ptr<Paint2D> paint_;
};

}  // namespace ps
