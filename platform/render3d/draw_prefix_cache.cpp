/*
 * Saves the picture of a frame's leading solid draws in a framebuffer of its own and copies it
 * back when a later frame starts with the same draws. begin() compares the new keys with the last
 * frame's and with the kept ones, and reached() then stores the picture at the one count worth
 * keeping. Both rely on the sizes and keys that begin() recorded, so begin() comes first in each
 * frame.
 */
#include "platform/render3d/draw_prefix_cache.h"

#include <algorithm>

namespace ps {

DrawPrefixCache::~DrawPrefixCache() {
  if (!framebuffer_) return;  // nothing was ever kept: no GL call at all
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
}

std::size_t DrawPrefixCache::begin(GLuint target, int width, int height, const std::vector<float>& shared,
                                   const std::vector<SolidDrawKey>& draws) {
  const bool sameFrame = width == width_ && height == height_ && target == target_ && shared == shared_;
  stable_ = 0;
  // Last frame A B C and this frame A B D give 2, so reached(2) stores A B. This has to run before
  // draws_ is overwritten below.
  if (sameFrame)
    stable_ = static_cast<std::size_t>(
        std::mismatch(draws.begin(), draws.end(), draws_.begin(), draws_.end()).first - draws.begin());
  target_ = target, width_ = width, height_ = height;
  shared_ = shared;
  draws_ = draws;

  restored_ = 0;
  // The size test comes before std::equal, which would otherwise read past the end of draws. The
  // target is not compared, as the kept picture can be copied into another one.
  if (!kept_.empty() && kept_.size() <= draws.size() && storeWidth_ == width && storeHeight_ == height &&
      keptShared_ == shared && std::equal(kept_.begin(), kept_.end(), draws.begin())) {
    copy(framebuffer_, target, width, height);
    restored_ = kept_.size();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  return restored_;
}

void DrawPrefixCache::reached(std::size_t count) {
  // A count no larger than restored_ is already covered by the kept picture, and a count of 0 is
  // never stored.
  if (count != stable_ || count <= restored_ || !makeStore()) return;
  copy(target_, framebuffer_, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  keptShared_ = shared_;
  kept_.assign(draws_.begin(), draws_.begin() + static_cast<std::ptrdiff_t>(count));
}

bool DrawPrefixCache::makeStore() {
  if (framebuffer_ && storeWidth_ == width_ && storeHeight_ == height_) return true;
  // New storage loses the old picture, so its keys must go too.
  kept_.clear();
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // When this fails, reached() returns at once and relies on the target being bound again here.
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  storeWidth_ = complete ? width_ : 0, storeHeight_ = complete ? height_ : 0;
  return complete;
}

void DrawPrefixCache::copy(GLuint from, GLuint to, int width, int height) {
  // Same size and formats: the driver copies the memory as it is.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // GL accepts only GL_NEAREST when depth is part of the blit.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

}  // namespace ps
