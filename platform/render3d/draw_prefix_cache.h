#pragma once
// The colour and depth of the 3D view after its first few solid meshes, kept
// for later frames that begin with the same meshes drawn the same way. In
// most scenes the backdrop and the level stand still while a ball moves, and
// on a software rasteriser a backdrop that fills the screen is most of a
// frame's cost; copying the kept picture is a small part of that.
//
// A frame's solid draws are described by their keys, in drawing order; the
// longest run of leading draws that the last frame also began with (under
// the same camera, lights and clear colour) is kept once it is drawn, and a
// frame that begins with all of the kept draws starts from the kept picture
// instead of a clear. A frame whose first draw changed draws afresh.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render3d/gl_api.h"

namespace ps {

// What decides a solid mesh's pixels besides the frame's camera and lights.
struct SolidDrawKey {
  std::array<float, 16> model{};
  std::array<float, 4> color{};
  GLuint texture = 0;
  uint32_t mesh = 0;
  uint32_t lit = 0;
  bool operator==(const SolidDrawKey&) const = default;
};

class DrawPrefixCache {
 public:
  DrawPrefixCache() = default;
  ~DrawPrefixCache();  // in the context it was made in
  DrawPrefixCache(const DrawPrefixCache&) = delete;
  DrawPrefixCache& operator=(const DrawPrefixCache&) = delete;

  // Starts a frame of `width` x `height` drawn into `target`, a framebuffer
  // with an RGBA8 colour and a 24-bit depth renderbuffer. `shared` is all
  // that the draws have in common (camera, lights, clear colour), `draws` the
  // frame's solid draws in order. Copies the kept picture into `target` when
  // this frame begins with its draws, and returns how many draws it holds
  // (0: clear and draw them all). Leaves `target` bound.
  std::size_t begin(GLuint target, int width, int height, const std::vector<float>& shared,
                    const std::vector<SolidDrawKey>& draws);
  // To be called when `target` holds the frame's first `count` draws (before
  // drawing the next one, and once after the last): keeps that picture when
  // these draws are the ones worth keeping. Leaves `target` bound.
  void reached(std::size_t count);

  std::size_t kept() const { return kept_.size(); }

 private:
  bool makeStore();
  static void copy(GLuint from, GLuint to, int width, int height);

  GLuint target_ = 0;
  int width_ = 0, height_ = 0;
  // This frame's keys and how many of them the last frame began with too.
  std::vector<float> shared_;
  std::vector<SolidDrawKey> draws_;
  std::size_t stable_ = 0, restored_ = 0;
  // The kept picture and what it shows.
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int storeWidth_ = 0, storeHeight_ = 0;
  std::vector<float> keptShared_;
  std::vector<SolidDrawKey> kept_;
};

}  // namespace ps
