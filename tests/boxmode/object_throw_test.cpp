// The box-throw thrower on a 6 x 6 throw area at z = 2, seen by a perspective
// camera 12 units in front of it on a 540 x 960 screen; the 3D world's
// gravity is switched off so that launches can be read off the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boxmode/game_manager.h"
#include "boxmode/object_throw_script.h"
#include "boxmode/scroll_view_controller.h"
#include "platform/engine/camera.h"
#include "platform/physics2d/world.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/world.h"
#include "platform/render/drawing_components.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

// Presses, drags and releases a simulated finger on the throw area and compares the ball, its
// shadow, the preview curve and the aim line with values worked out by hand. The constants tie
// pixels to world units on the throw plane, so a test states a pull in units and screenAt() turns
// it into a finger position. A gesture runs down, drag, up, with one frame after each event; the
// launch itself waits for a physics step, so tests run further frames before reading the velocity.
constexpr Vec2 kCentre{270, 480};
// World units per screen pixel on the throw plane: 12 tan 30° over half the screen's height.
const float kUnitsPerPixel = 12.f * std::tan(30.f * kDegToRad) / 480.f;

class ObjectThrowTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void SetUp() override {
    rt.loadSceneNow((boxtest::kFixtures / "scenes" / "throw.json").string());
    frames(1);
    Physics3D::of(rt)->setGravity({0, 0, 0});
    thrower = rt.Find("ThrowArea")->GetComponent<ObjectThrowScript>();
  }
  void down(Vec2 at) { play.press(at); }
  void drag(Vec2 at) { play.dragTo(at); }
  void up(Vec2 at) { play.release(at); }
  // Screen point `units` world units from the centre of the throw area.
  static Vec2 screenAt(Vec2 units) { return kCentre + units / kUnitsPerPixel; }
  GameObject* ball() { return thrower->ballObj.get(); }
  Vec3 ballVelocity() { return ball()->GetComponent<Rigidbody3D>()->velocity(); }
  LineRenderer& preview() { return *rt.Find("ThrowArea")->GetComponent<LineRenderer>(); }
  LineRenderer& aim() { return *rt.Find("Aim")->GetComponent<LineRenderer>(); }
  static void expectNear(Vec3 a, Vec3 b, float tolerance = 2e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  ObjectThrowScript* thrower = nullptr;
};

struct PressCase {
  const char* name;
  bool perspective;
  Vec2 screen;
};

class ObjectThrowPressTest : public ObjectThrowTest, public ::testing::WithParamInterface<PressCase> {};

// The world point of a press is where the pointer's ray meets the throw
// plane: for a perspective camera, not the camera's own position.
TEST_P(ObjectThrowPressTest, DropsTheBallInTheThrowPlaneUnderTheFinger) {
  const PressCase& c = GetParam();
  Camera& camera = *rt.mainCamera();
  camera.orthographic = !c.perspective;
  // The perspective value comes from the constants alone, not from the camera's own conversion:
  // (420, 420) is (150, -60) pixels from the centre, so about (2.17, -0.87) units. Orthographic
  // rays are parallel, so there x and y don't depend on the depth of the plane.
  const Vec2 expected = c.perspective ? (c.screen - kCentre) * kUnitsPerPixel : camera.ScreenToWorldPoint(c.screen).xy();
  down(c.screen);
  ASSERT_NE(ball(), nullptr);
  EXPECT_EQ(ball()->name(), "Ball");
  expectNear(ball()->transform().position(), {expected.x, expected.y, 2});
  EXPECT_EQ(gm().CurrentGameState(), GameState::PlayState);
  GameObject* shadow = thrower->shadowBall.get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->parent(), rt.Find("ThrowArea"));
  // The shadow hangs under the throw area, but its world position has to match the ball's.
  expectNear(shadow->transform().position(), {expected.x, expected.y, 2});
}

INSTANTIATE_TEST_SUITE_P(Presses, ObjectThrowPressTest,
                         ::testing::Values(PressCase{"PerspectiveCentre", true, {270, 480}},
                                           PressCase{"PerspectiveAbove", true, {270, 600}},
                                           PressCase{"PerspectiveRightAndBelow", true, {420, 420}},
                                           PressCase{"OrthographicAbove", false, {270, 600}},
                                           PressCase{"OrthographicRightAndBelow", false, {420, 420}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PullCase {
  const char* name;
  // The expected speed is 1.2 times the square of the pull: 1.2 * 1 = 1.2 and 1.2 * 4 = 4.8.
  float pull;  // world units straight down from the press
  float speed;
};

class ObjectThrowPullTest : public ObjectThrowTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(ObjectThrowPullTest, LaunchesAtTheFirstPhysicsStepAfterTheReleaseFasterWithTheSquareOfThePull) {
  const PullCase& c = GetParam();
  down(kCentre);
  drag(screenAt({0, -c.pull}));
  up(screenAt({0, -c.pull}));
  // The physics step may or may not fall in the frame of the release: either the launch is still
  // pending (isMouseUp) or it has been made and gravity is on.
  EXPECT_TRUE(thrower->isMouseUp || ball()->GetComponent<Rigidbody3D>()->useGravity);
  EXPECT_NEAR(thrower->trajectoryDist, c.pull, 1e-3f);
  frames(2);  // a physics step lies within two frames
  EXPECT_FALSE(thrower->isMouseUp);
  EXPECT_TRUE(ball()->GetComponent<Rigidbody3D>()->useGravity);
  expectNear(ballVelocity(), {0, c.speed, 0});
}

INSTANTIATE_TEST_SUITE_P(Pulls, ObjectThrowPullTest,
                         ::testing::Values(PullCase{"None", 0, 0}, PullCase{"OneUnit", 1, 1.2f},
                                           PullCase{"TwoUnits", 2, 4.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectThrowTest, ThePreviewAndTheAimLineLieInTheThrowPlaneFromTheSecondFrameOfThePress) {
  down(kCentre);
  EXPECT_FALSE(preview().enabled() && preview().positionCount() > 0) << "no preview in the frame of the press";
  EXPECT_FALSE(aim().enabled());
  const Vec2 finger = screenAt({0.6f, -0.8f});  // a pull of 1
  drag(finger);
  ASSERT_TRUE(preview().enabled());
  ASSERT_EQ(preview().positionCount(), 5);
  const Vec2 p0 = ball()->transform().position().xy();
  const Vec2 v = Vec2{-0.6f, 0.8f} * 1.2f;
  const Vec2 g = Physics2D::of(rt)->gravity();
  for (int k = 0; k < 5; ++k) {
    const float t = 0.1f * k;
    const Vec2 p = p0 + v * t + g * (0.25f * t * t);
    expectNear(preview().positions[k], {p.x, p.y, 2});
  }
  ASSERT_TRUE(aim().enabled());
  expectNear(aim().positions[0], ball()->transform().position());
  expectNear(aim().positions[1], {p0.x + 0.6f, p0.y - 0.8f, 2});
  up(finger);
  EXPECT_FALSE(preview().enabled());
  EXPECT_EQ(preview().positionCount(), 0);
  EXPECT_FALSE(aim().enabled());
}

TEST_F(ObjectThrowTest, ADragOffTheAreaKeepsThePullLengthWhileTheDirectionFollowsTheFinger) {
  down(kCentre);
  drag(screenAt({0, -1}));
  drag(screenAt({-4, 0}));  // a unit beyond the area's left edge
  EXPECT_NEAR(thrower->trajectoryDist, 1, 1e-3f);
  up(screenAt({-4, 0}));
  frames(2);
  // Velocity is 1.2 * kept pull length * offset from finger to ball: 1.2 * 1 * 4 = 4.8 to the
  // right. Had the length followed the finger too, it would be 1.2 * 4 * 4 = 19.2.
  expectNear(ballVelocity(), {1.2f * 4, 0, 0});
}

// The scene tunes the throw: its factor, its cap and the preview's length.
// A pull past the cap throws at the cap, in the pull's direction, and the
// preview draws that capped flight over the steps the scene asks for.
TEST_F(ObjectThrowTest, TheScenesCapHoldsTheLaunchAndThePreviewToItsSpeed) {
  EXPECT_FLOAT_EQ(thrower->velocityFactor, 1.2f) << "the default, the fixture giving none";
  EXPECT_EQ(thrower->previewSteps, 20);
  thrower->velocityFactor = 6;
  thrower->maxLaunchSpeed = 3;
  thrower->previewSteps = 40;
  down(kCentre);
  const Vec2 finger = screenAt({0.6f, -0.8f});  // a pull of 1: 6 uncapped
  drag(finger);
  ASSERT_EQ(preview().positionCount(), 5);
  const Vec2 p0 = ball()->transform().position().xy();
  const Vec2 v = Vec2{-0.6f, 0.8f} * 3.f;
  const Vec2 g = Physics2D::of(rt)->gravity();
  const float t = 0.02f * 40;
  const Vec2 last = p0 + v * t + g * (0.25f * t * t);
  expectNear(preview().positions[4], {last.x, last.y, 2});
  up(finger);
  frames(2);
  expectNear(ballVelocity(), {-0.6f * 3, 0.8f * 3, 0});

  // Under the cap the pull's square decides, at the scene's factor.
  down(kCentre);
  drag(screenAt({0, -0.5f}));
  up(screenAt({0, -0.5f}));
  frames(2);
  expectNear(ballVelocity(), {0, 6 * 0.25f, 0});
}

TEST_F(ObjectThrowTest, APressAnywhereEndsTheThrowAndOneOffTheAreaLaunchesNothing) {
  down(kCentre);
  up(kCentre);
  frames(2);
  // A Ref turns false once its object is destroyed, so it can be tested after the removal, where a
  // raw pointer would dangle.
  Ref<GameObject> first = ball();
  ASSERT_TRUE(first);
  // Set by hand, since a press on the area would change it to PlayState; the miss at (5, 5),
  // outside the area's reach of 3, must leave it alone.
  gm().setCurrentGameState(GameState::CompletedState);
  down(screenAt({5, 5}));
  EXPECT_FALSE(first) << "removed at the end of the frame of the press";
  EXPECT_EQ(thrower->ballObj.get(), nullptr);
  EXPECT_EQ(gm().CurrentGameState(), GameState::CompletedState) << "a miss starts no play";
  up(screenAt({5, 5}));
  frames(2);
  EXPECT_FALSE(thrower->isMouseUp);
  int balls = 0;
  for (const auto& o : rt.sceneObjects()) balls += o && o->name() == "Ball";
  EXPECT_EQ(balls, 0);
}

TEST_F(ObjectThrowTest, WhileTheLevelListIsOpenThePressMakesNoBall) {
  ScrollViewController::islevelOpen(rt) = true;
  frames(1);
  down(kCentre);
  EXPECT_EQ(ball(), nullptr);
  ScrollViewController::islevelOpen(rt) = false;
  frames(1);
  up(kCentre);
  down(kCentre);
  EXPECT_NE(ball(), nullptr);
}

}  // namespace
}  // namespace ps
