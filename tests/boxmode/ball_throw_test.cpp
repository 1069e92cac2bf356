// The simple thrower on a 6 x 6 pad at z = 2 before a perspective camera 12
// units away, on a 540 x 960 screen; the pointer reaches it through the 3D
// world's pick. The world's gravity is off so that throws can be read off
// the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics3d/body.h"
#include "platform/physics3d/world.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{270, 480};

class BallThrowTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void SetUp() override {
    rt.loadSceneNow((boxtest::kFixtures / "scenes" / "simple_throw.json").string());
    frames(1);
    Physics3D::of(rt)->setGravity({0, 0, 0});
  }
  std::vector<GameObject*> balls() {
    std::vector<GameObject*> out;
    for (const auto& o : rt.sceneObjects())
      if (o && o->name() == "BoxBall") out.push_back(o.get());
    return out;
  }
  void press(Vec2 from, Vec2 to) {
    play.press(from);
    play.dragTo(to);
    play.release(to);
  }
};

struct ThrowCase {
  const char* name;
  Vec2 pull;      // screen pixels from the press to the release
  Vec3 velocity;  // of the ball of mass 1
};

class BallThrowPullTest : public BallThrowTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BallThrowPullTest, ThrowsWithAnImpulseAlongThePullOnTheScreen) {
  const ThrowCase& c = GetParam();
  press(kCentre, kCentre + c.pull);
  ASSERT_EQ(balls().size(), 1u);
  GameObject* ball = balls().front();
  EXPECT_NEAR(ball->transform().position().y, 0, 1e-3f) << "waits at the press point until the throw";
  EXPECT_NEAR(ball->transform().position().z, 2, 1e-3f);
  const Vec3 v = ball->GetComponent<Rigidbody3D>()->velocity();
  EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
  EXPECT_TRUE(ball->GetComponent<Rigidbody3D>()->useGravity);
}

INSTANTIATE_TEST_SUITE_P(Pulls, BallThrowPullTest,
                         ::testing::Values(ThrowCase{"None", {0, 0}, {0, 0, 0}},
                                           ThrowCase{"TwoHundredPixelsDown", {0, -200}, {0, 20, 0}},
                                           ThrowCase{"ToTheLeft", {-30, 40}, {3, -4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallThrowTest, EveryPressMakesABallAndTheLogSaysEachStep) {
  for (int i = 0; i < 3; ++i) press(kCentre + Vec2{100.f * (i - 1), 0}, kCentre + Vec2{100.f * (i - 1), -50});
  EXPECT_EQ(balls().size(), 3u);
  EXPECT_EQ(rt.log().count("the mouse down pos is 480"), 3);
  EXPECT_EQ(rt.log().count("the mouse down pos is 0"), 3);
  int drags = 0;
  for (const LogEntry& e : rt.log().entries()) drags += e.text.rfind("Distance     ", 0) == 0;
  EXPECT_GE(drags, 3);
  EXPECT_EQ(rt.log().count("the mouse up pos is (170, 430, 0)"), 1);
}

}  // namespace
}  // namespace ps
