// The drag-and-throw and its dotted arc, through the pointer, with the real
// 2D and 3D physics (tests/data/launchers/scenes/drag_throw.json).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/game_runtime.h"
#include "launchers/trajectory.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/body.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Each test aims and throws with the pointer, then checks the Trajectory component's dots and the
// ball it made. The expected arc is worked out here from the pull, measured from kThrower, and
// from the constants below, and the released ball's velocity is held against the same figures.
// Aiming starts with a press and ends with a release seen in a later frame; after that the thrower
// takes no further throw.
constexpr Vec2 kThrower{-3.f, -2.f};
constexpr float kPower = 25.f, kMass = 5.f, kGravity = 9.81f;

class DragThrowTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  DragThrowTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/launchers", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/launchers/scenes/drag_throw.json");
    thrower = rt.Find("Thrower")->GetComponent<Trajectory>();
    frames(1);
  }
  // A dot counts when its object still exists and its sprite is enabled; the existence test comes
  // first because the sprite is reached through the object.
  int shownDots() const {
    int n = 0;
    for (const auto& d : thrower->dots()) n += d && d->GetComponent<SpriteRenderer>()->enabled();
    return n;
  }

  Trajectory* thrower = nullptr;
};

struct AimCase {
  const char* name;
  Vec2 pointer;
};

class DragThrowAimTest : public DragThrowTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(DragThrowAimTest, DotsShowTheBallisticArcOfTheThrowAndTheThrowMatchesThem) {
  const Vec2 pointer = GetParam().pointer;
  ASSERT_EQ(thrower->dots().size(), 30u);
  EXPECT_EQ(shownDots(), 0);
  press(pointer);
  dragTo(pointer);
  ASSERT_NE(thrower->thrownBall(), nullptr);
  EXPECT_FALSE(thrower->thrownBall()->activeSelf()) << "hidden until the throw";
  // Power over mass makes the speed five times the pull: the pointer (-1, 0) is (2, 2) from the
  // thrower, which gives (10, 10).
  const Vec2 velocity = (pointer - kThrower) * (kPower / kMass);
  float t = 0.f;
  for (int k = 0; k < 30; ++k) {
    // Time advances before the dot is checked, so dot 0 stands at 0.1 s and dot 29 at 3 s. For the
    // pull (2, 2), dot 0 is at x = -3 + 1 = -2 and y = -2 + 1 - 0.049 = -1.049.
    t += 0.1f;
    const Vec3 at = thrower->dots()[static_cast<std::size_t>(k)]->transform().position();
    EXPECT_NEAR(at.x, kThrower.x + velocity.x * t, 1e-3f) << "dot " << k;
    EXPECT_NEAR(at.y, kThrower.y + velocity.y * t - 0.5f * kGravity * t * t, 1e-3f) << "dot " << k;
  }
  EXPECT_EQ(shownDots(), 30);
  release(pointer);
  GameObject* ball = thrower->thrownBall();
  ASSERT_TRUE(ball->activeSelf());
  const Vec3 v = ball->GetComponent<Rigidbody3D>()->velocity();
  EXPECT_NEAR(v.x, velocity.x, 0.2f);
  // The vertical tolerance is the wider one: gravity alone changes this speed by about 0.16 in a
  // sixtieth of a second.
  EXPECT_NEAR(v.y, velocity.y, 0.3f) << "the throw's speed is the one the dots show";
  frames(30);
  // Without a pull the bound is the thrower's own height, so the dropped ball must have fallen
  // below it.
  EXPECT_LT(ball->transform().position().y, kThrower.y + velocity.y * 0.6f) << "gravity is on once thrown";
}

INSTANTIATE_TEST_SUITE_P(DragThrow, DragThrowAimTest,
                         ::testing::Values(AimCase{"UpAndRight", {-1.f, 0.f}},
                                           // No pull: the dots only fall and the ball is dropped.
                                           AimCase{"OnTheBall", kThrower}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragThrowTest, ThrowsOnceAndLeavesItsDotsWhereTheyWere) {
  press({-1, 0});
  dragTo({-1, 0});
  release({-1, 0});
  GameObject* ball = thrower->thrownBall();
  // Taken after the first throw, so the second gesture, aimed elsewhere, would show up as a moved
  // dot.
  const Vec3 lastDot = thrower->dots().back()->transform().position();
  press({2, 3});
  dragTo({2, 3});
  release({2, 3});
  EXPECT_EQ(thrower->thrownBall(), ball) << "no second ball";
  EXPECT_EQ(rt.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(shownDots(), 30);
  EXPECT_TRUE(Vec3::distance(thrower->dots().back()->transform().position(), lastDot) < 1e-5f);
}

TEST_F(DragThrowTest, APressAndReleaseInOneFrameIsAimedOnUntilTheNextRelease) {
  quickTap({-1, 0});
  frames(5);
  EXPECT_FALSE(thrower->thrown()) << "the release went unseen";
  EXPECT_EQ(shownDots(), 30) << "still aiming with the pointer lifted";
  // Here the press and the release fall in separate calls, so the release is noticed and ends the
  // aiming left over from the tap.
  press({0, 1});
  release({0, 1});
  EXPECT_TRUE(thrower->thrown());
}

}  // namespace
}  // namespace ps
