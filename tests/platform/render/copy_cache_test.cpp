// The copies of small pictures kept for SDL's software renderer: the size
// and turn asked for come back, the memory stays within its budget, copies
// no longer drawn go, and a kept copy draws what SDL itself would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/copy_cache.h"

namespace ps {
namespace {

class CopyCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target && sdl) << SDL_GetError();
    SDL_Surface* pic = IMG_Load(PINSLING_TEST_DATA "/runner/art/quadrants.png");
    ASSERT_TRUE(pic) << IMG_GetError();
    source = SDL_CreateTextureFromSurface(sdl, pic);
    SDL_FreeSurface(pic);
    ASSERT_TRUE(source);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
  }
  void TearDown() override {
    cache.clear();
    if (source) SDL_DestroyTexture(source);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (target) SDL_FreeSurface(target);
  }
  CopyCache::Key key(int w, int h, int step = 0, int steps = 120) const {
    int tw = 0, th = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &tw, &th);
    return {source, {0, 0, tw, th}, w, h, step, steps, SDL_FLIP_NONE};
  }

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Texture* source = nullptr;
  CopyCache cache{sdl, std::size_t{1} << 20};
};

struct Asked {
  const char* what;
  int w, h, step;
  int wantW, wantH;  // 0: at least the picture's diagonal
};

class CopySize : public CopyCacheTest, public ::testing::WithParamInterface<Asked> {};

TEST_P(CopySize, ComesBackAsAskedAndIsMadeOnce) {
  const Asked& a = GetParam();
  const CopyCache::Copy c = cache.get(key(a.w, a.h, a.step));
  ASSERT_TRUE(c.texture);
  if (a.wantW) {
    EXPECT_EQ(c.w, a.wantW);
    EXPECT_EQ(c.h, a.wantH);
  } else {
    const int diagonal = static_cast<int>(std::ceil(std::hypot(a.w, a.h)));
    EXPECT_GE(c.w, diagonal);
    EXPECT_GE(c.h, diagonal);
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
  EXPECT_EQ(tw, c.w);
  EXPECT_EQ(th, c.h);
  EXPECT_EQ(cache.get(key(a.w, a.h, a.step)).texture, c.texture);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.bytes(), static_cast<std::size_t>(c.w * c.h * 4));
}

INSTANTIATE_TEST_SUITE_P(Copies, CopySize,
                         ::testing::Values(Asked{"Upright", 30, 20, 0, 30, 20}, Asked{"HalfTurned", 30, 20, 60, 30, 20},
                                           Asked{"QuarterTurned", 30, 20, 30, 20, 30},
                                           Asked{"EighthTurned", 30, 30, 15, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CopyCacheTest, TooBigOrEmptyIsNotKept) {
  EXPECT_FALSE(cache.get(key(CopyCache::kMaxSide + 1, 10)).texture);
  EXPECT_FALSE(cache.get(key(0, 10)).texture);
  EXPECT_EQ(cache.count(), 0u);
}

// A full budget gives way to new copies by dropping the ones drawn longest
// ago, never one the frame still draws: then the caller draws the slow way.
TEST_F(CopyCacheTest, StaysWithinItsBudget) {
  constexpr std::size_t kOne = 20 * 20 * 4;
  CopyCache small{sdl, 3 * kOne};
  auto faded = [&](int alpha) {
    CopyCache::Key k = key(20, 20);
    k.alpha = alpha;
    return k;
  };
  for (int a : {255, 200, 150}) ASSERT_TRUE(small.get(faded(a)).texture);
  EXPECT_EQ(small.bytes(), 3 * kOne);
  // All three drawn this frame: no room for a fourth.
  EXPECT_FALSE(small.get(faded(100)).texture);
  small.endFrame();
  small.get(faded(200));  // drawn again: stays
  ASSERT_TRUE(small.get(faded(100)).texture);
  ASSERT_TRUE(small.get(faded(50)).texture);
  EXPECT_EQ(small.bytes(), 3 * kOne);
  const SDL_Texture* kept = small.get(faded(200)).texture;
  EXPECT_EQ(small.count(), 3u);
  EXPECT_FALSE(small.get(faded(10)).texture) << "all drawn this frame again";
  EXPECT_EQ(small.get(faded(200)).texture, kept) << "the copy drawn this frame was not made again";
}

TEST_F(CopyCacheTest, CopiesNotDrawnForAWhileGoAndAPictureGoesWithAllItsCopies) {
  cache.get(key(10, 10));
  cache.get(key(12, 12));
  for (int i = 0; i <= CopyCache::kKeptFrames; ++i) {
    cache.get(key(12, 12));
    cache.endFrame();
  }
  EXPECT_EQ(cache.count(), 1u);
  cache.forget(source);
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(CopyCacheTest, AFrameMakesOnlySoManyCopies) {
  for (int i = 0; i < CopyCache::kMadePerFrame; ++i) ASSERT_TRUE(cache.get(key(8, 8, i % 120)).texture);
  EXPECT_FALSE(cache.get(key(9, 9)).texture);
  cache.endFrame();
  EXPECT_TRUE(cache.get(key(9, 9)).texture);
}

// A kept copy, turned or not, and with its alpha made in, draws what SDL's
// own scaled and turned copy with that alpha draws, but for a few edge
// pixels.
class KeptLikeSdl : public CopyCacheTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeptLikeSdl, DrawsWhatSdlDraws) {
  const int step = GetParam();
  const double angle = 360.0 * step / 120;
  auto frame = [&](auto draw) {
    SDL_SetRenderDrawColor(sdl, 20, 30, 40, 255);
    SDL_RenderClear(sdl);
    draw();
    SDL_RenderFlush(sdl);
    std::vector<Uint8> px(static_cast<const Uint8*>(target->pixels),
                          static_cast<const Uint8*>(target->pixels) + target->pitch * target->h);
    return px;
  };
  const auto sdlOwn = frame([&] {
    const SDL_FRect at{30, 40, 50, 40};
    int tw = 0, th = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &tw, &th);
    const SDL_Rect all{0, 0, tw, th};
    SDL_SetTextureAlphaMod(source, 191);
    SDL_RenderCopyExF(sdl, source, &all, &at, angle, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureAlphaMod(source, 255);
  });
  CopyCache::Key k = key(50, 40, step);
  k.alpha = 191;
  const CopyCache::Copy c = cache.get(k);
  ASSERT_TRUE(c.texture);
  const auto kept = frame([&] {
    const SDL_Rect at{55 - c.w / 2, 60 - c.h / 2, c.w, c.h};
    SDL_RenderCopy(sdl, c.texture, nullptr, &at);
  });
  long total = 0, off = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const int d = std::abs(kept[i] - sdlOwn[i]);
    total += d, off += d > 48;
  }
  EXPECT_LT(static_cast<double>(total) / static_cast<double>(kept.size()), 1.5) << "mean difference per channel";
  EXPECT_LT(off, 400) << "channels far off, of " << kept.size();
}

INSTANTIATE_TEST_SUITE_P(Copies, KeptLikeSdl, ::testing::Values(0, 10, 30, 60, 75));

}  // namespace
}  // namespace ps
