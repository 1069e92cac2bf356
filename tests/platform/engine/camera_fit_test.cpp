// The camera's fit: a camera shows its whole rectangle on a screen of any
// shape, and more of the world on the screen's longer side.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/screen.h"

namespace ps {
namespace {

using ps::testing::Screen;
using ps::testing::screenName;

struct FitCase {
  Screen screen;
  float halfHeight;  // what a camera of half height 6 and least width 6.75 shows
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << screenName(c.screen); }

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, ShowsTheWholeRectangleAndMoreOnTheLongerSide) {
  const FitCase& c = GetParam();
  PlatformRuntime rt({.dataDir = {}, .screenWidth = c.screen.width, .screenHeight = c.screen.height});
  Camera* cam = rt.createObject("Camera").AddComponent<Camera>();
  cam->orthographicSize = 6;
  cam->minVisibleWidth = 6.75f;
  EXPECT_FLOAT_EQ(cam->visibleHalfHeight(), c.halfHeight);
  const Vec2 seen = cam->visibleSize();
  EXPECT_GE(seen.x, 6.75f - 1e-4f);
  EXPECT_GE(seen.y, 12.f - 1e-4f);
  // A world point goes to its pixel and back; the corner of the view is the
  // corner of the screen.
  const Vec2 corner = cam->WorldToScreenPoint({seen.x * 0.5f, seen.y * 0.5f, 0});
  EXPECT_NEAR(corner.x, static_cast<float>(c.screen.width), 1e-2f);
  EXPECT_NEAR(corner.y, static_cast<float>(c.screen.height), 1e-2f);
  const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({-1.8f, -2.89f, 0}));
  EXPECT_NEAR(back.x, -1.8f, 1e-6f);
  EXPECT_NEAR(back.y, -2.89f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(FitCase{{540, 960}, 6.f},        // the design's own shape
                                           FitCase{{1080, 2400}, 7.5f},     // taller: more height
                                           FitCase{{900, 2100}, 7.875f},    // 9:21
                                           FitCase{{1920, 1080}, 6.f},      // wider: more width
                                           FitCase{{2560, 1080}, 6.f},      // 21:9
                                           FitCase{{768, 1024}, 6.f}),      // 3:4
                         [](const auto& info) { return screenName(info.param.screen); });

TEST(CameraFit, WithoutALeastWidthTheHeightAloneDecides) {
  PlatformRuntime rt({.dataDir = {}, .screenWidth = 1080, .screenHeight = 2400});
  Camera* cam = rt.createObject("Camera").AddComponent<Camera>();
  cam->orthographicSize = 6;
  EXPECT_FLOAT_EQ(cam->visibleHalfHeight(), 6.f);
  EXPECT_FLOAT_EQ(cam->visibleSize().x, 5.4f);
}

}  // namespace
}  // namespace ps
