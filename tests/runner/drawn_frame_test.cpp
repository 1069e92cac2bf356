// A level's frame as the program draws it, against a picture kept of the
// same frame: level 100 at 90 frames shows a fan blowing its air, the pins,
// and the level's HUD (a canvas of pictures and labels). A change in how
// parts are drawn (batched, copied ahead, sampled rather than filtered) may
// move single pixels of a puff a little; anything in the wrong place, order
// or colour differs by far more. When the art or the layout changes on
// purpose, look at the new frame and keep it:
//   build/pinsling --data data --user-dir /tmp/frame --headless --scene 100 --frames 90 --seed 1
//     --screen 270x480 --screenshot tests/data/render/level100_frame90_270x480.png
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

class DrawnFrameTest : public ps::testing::ProgramRunTest {
 protected:
  static SDL_Surface* rgba(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return out;
  }
};

TEST_F(DrawnFrameTest, FanLevelWithItsHudLooksAsItsKeptPicture) {
  const fs::path shot = dir / "frame.png";
  const Result r = run("'" PINSLING_BINARY "' --data '" PINSLING_SOURCE_DATA "' --user-dir " + quoted(dir) +
                       " --headless --scene 100 --frames 90 --seed 1 --screen 270x480 --screenshot " + quoted(shot));
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* got = rgba(shot);
  SDL_Surface* want = rgba(PINSLING_TEST_DATA "/render/level100_frame90_270x480.png");
  ASSERT_TRUE(got && want) << IMG_GetError();
  ASSERT_EQ(got->w, want->w);
  ASSERT_EQ(got->h, want->h);
  long total = 0, off = 0;
  int worst = 0;
  for (int y = 0; y < got->h; ++y) {
    const auto* a = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
    const auto* b = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
    for (int x = 0; x < got->w * 4; ++x) {
      const int d = std::abs(a[x] - b[x]);
      total += d;
      worst = std::max(worst, d);
      off += d > 24;
    }
  }
  const double channels = 4.0 * got->w * got->h;
  // A puff's edge sampled rather than filtered moves a channel by a few
  // steps; a part drawn out of order or left out moves thousands of them.
  EXPECT_LT(static_cast<double>(total) / channels, 0.06) << "mean difference per channel";
  EXPECT_LT(static_cast<double>(off) / channels, 0.0005) << "share of channels off by more than 24; worst " << worst;
  SDL_FreeSurface(got);
  SDL_FreeSurface(want);
}

}  // namespace
