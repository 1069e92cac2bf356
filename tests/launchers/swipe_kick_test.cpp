// The swipe kick, fed swipes in screen pixels through the pointer, one point
// a frame, on a ball floating in an open field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "launchers/player_controller2.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

class SwipeKickTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SwipeKickTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/launchers/scenes/swipe_kick.json");
    kick = rt.Find("Ball")->GetComponent<PlayerController2>();
    body = rt.Find("Ball")->GetComponent<Rigidbody2D>();
    frames(1);
  }
  // Pressed at the first screen point, moved to each next one a frame apart,
  // lifted at the last.
  void swipe(const std::vector<Vec2>& points) {
    play.press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) play.dragTo(points[i]);
    play.release(points.back());
  }
  static bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return Vec2::distance(a, b) < tolerance; }

  PlayerController2* kick = nullptr;
  Rigidbody2D* body = nullptr;
};

// A swipe from (100, 100) to the right, bent by `bend(t)` pixels upwards
// along the way (t from 0 to 1), with `steps` points after the first.
std::vector<Vec2> bentSwipe(float length, int steps, float (*bend)(float)) {
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({100.f + length * t, 100.f + bend(t)});
  }
  return out;
}

struct SwipeCase {
  const char* name;
  std::vector<Vec2> points;
  std::size_t recorded;         // points kept in the track
  std::vector<Vec2> offsets;    // the bulges, before they are applied
};

class SwipeShapeTest : public SwipeKickTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeShapeTest, GivesOneOffsetPerBulgeAtItsFarthestPoint) {
  const SwipeCase& c = GetParam();
  swipe(c.points);
  frames(3);
  EXPECT_EQ(kick->track().size(), c.recorded);
  ASSERT_TRUE(kick->curves().has_value());
  const std::vector<Vec2>& got = *kick->curves();
  ASSERT_EQ(got.size(), c.offsets.size());
  // A push normalises its offset in place; compare directions once they ran.
  frames(static_cast<int>(60 * 0.5f * static_cast<float>(c.offsets.size())) + 5);
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(near(got[i], c.offsets[i].normalized())) << c.name << " bulge " << i << ": " << got[i].x << ", "
                                                          << got[i].y;
  EXPECT_EQ(rt.log().count("Swaying"), static_cast<int>(c.offsets.size()));
  EXPECT_TRUE(near(kick->driveDirection(), Vec2{1.f, 0.f}));
}

INSTANTIATE_TEST_SUITE_P(
    SwipeKick, SwipeShapeTest,
    ::testing::Values(
        // Within 10 pixels of the line all along: no bulge.
        SwipeCase{"Straight", bentSwipe(200, 10, [](float t) { return 9.f * std::sin(3.1416f * t); }), 11, {}},
        SwipeCase{"CShaped", bentSwipe(200, 10, [](float t) { return 60.f * std::sin(3.1416f * t); }), 11, {{0, 60}}},
        SwipeCase{"SShaped", bentSwipe(200, 10, [](float t) { return 40.f * std::sin(2 * 3.1416f * t); }), 11,
                  {{0, 38.04f}, {0, -38.04f}}},
        // Points 3 pixels apart: only every other one is 5 pixels from the last kept.
        SwipeCase{"Slow", bentSwipe(30, 10, [](float) { return 0.f; }), 6, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeKickTest, ATapStopsTheDriveAFrameAfterItsReleaseWithoutPushes) {
  swipe(bentSwipe(200, 10, [](float) { return 0.f; }));
  frames(30);
  ASSERT_GT(body->velocity().x, 1.f) << "driven to the right";
  play.tap(Vec2{300, 300});
  frames(1);
  EXPECT_TRUE(near(kick->driveDirection(), {0, 0}));
  frames(240);
  EXPECT_LT(body->velocity().magnitude(), 0.2f) << "drag alone slows it";
  EXPECT_EQ(rt.log().count("Swaying"), 0);
}

TEST_F(SwipeKickTest, ASecondSwipeTurnsTheDriveWithoutStoppingTheBall) {
  swipe(bentSwipe(200, 10, [](float) { return 0.f; }));
  frames(30);
  const float before = body->velocity().x;
  std::vector<Vec2> up;
  for (int i = 0; i <= 10; ++i) up.push_back({300.f, 100.f + 20.f * static_cast<float>(i)});
  swipe(up);
  EXPECT_GT(body->velocity().x, before * 0.5f) << "still moving right while the second swipe was made";
  frames(60);
  EXPECT_TRUE(near(kick->driveDirection(), {0, 1}));
  EXPECT_GT(body->velocity().y, 1.f);
}

TEST_F(SwipeKickTest, SidewaysPushesComeCurveAfterApartFromTheKick) {
  swipe(bentSwipe(200, 10, [](float t) { return 40.f * std::sin(2 * 3.1416f * t); }));
  frames(1);
  ASSERT_TRUE(rt.log().contains("Kick overall direction: (200.00, 0.00)"));
  const double kickAt = rt.time().time;
  std::vector<double> pushes;
  for (int i = 0; i < 90; ++i) {
    const int before = rt.log().count("Swaying");
    frames(1);
    if (rt.log().count("Swaying") > before) pushes.push_back(rt.time().time - kickAt);
  }
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_NEAR(pushes[0], 0.5, 1.5 / 60);
  EXPECT_NEAR(pushes[1], 1.0, 1.5 / 60);
}

}  // namespace
}  // namespace ps
