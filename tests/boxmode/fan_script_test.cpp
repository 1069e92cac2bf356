// The box-throw fan at (0, 0) watching the thrower's ball, a ball without
// gravity placed by each case (tests/data/boxmode/scenes/fan.json). Its air
// column runs from x = -1 to x = 0.5, above y = 0, all edges excluded.
#include <gtest/gtest.h>

#include <string>

#include "boxmode/fan_script.h"
#include "boxmode/object_throw_script.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/world.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// The fan's scene started, its ball without gravity and the thrower's.
struct FanScene : testing::GamePlay {
  FanScene() : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1}) {
    rt.loadSceneNow(PINSLING_TEST_DATA "/boxmode/scenes/fan.json");
    frames(1);
    Physics3D::of(rt)->setGravity({0, 0, 0});
    ball = rt.Find("Ball");
    rt.Find("ThrowArea")->GetComponent<ObjectThrowScript>()->ballObj = ball;
  }
  // A frame as long as one physics step.
  void physicsStep() { physicsSteps.frames(1); }

  runner::Driver physicsSteps{rt, nullptr, 0.02f};
  GameObject* ball = nullptr;
};

class FanScriptTest : public ::testing::Test, protected FanScene {
 protected:
  void place(Vec2 at) {
    ball->transform().setPosition(Vec3(at));
    ball->GetComponent<Rigidbody3D>()->setVelocity({0, 0, 0});
    rt.log().clear();
  }
  int kicks() { return rt.log().count("Inside Fan................................."); }
};

struct ColumnCase {
  const char* name;
  Vec2 at;
  bool kicked;
};

class FanColumnTest : public FanScriptTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(FanColumnTest, KicksTheBallUpOnlyInsideTheColumn) {
  place(GetParam().at);
  physicsStep();
  EXPECT_EQ(kicks(), GetParam().kicked ? 1 : 0);
  ball->GetComponent<Rigidbody3D>()->setVelocity({0, 0, 0});
  ball->transform().setPosition({20, -20, 0});  // out, so that no new kick starts
  physicsStep();
  const float up = ball->GetComponent<Rigidbody3D>()->velocity().y;
  if (GetParam().kicked) {
    EXPECT_GE(up, 1.f);
    EXPECT_LE(up, 1.5f);
    frames(8);
    EXPECT_NEAR(ball->GetComponent<Rigidbody3D>()->velocity().y, up - 0.5f, 1e-4f);
  } else {
    EXPECT_EQ(up, 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Column, FanColumnTest,
                         ::testing::Values(ColumnCase{"NearTheLeftEdge", {-0.9f, 2}, true},
                                           ColumnCase{"NearTheRightEdge", {0.49f, 2}, true},
                                           ColumnCase{"OnTheLeftEdge", {-1, 2}, false},
                                           ColumnCase{"OnTheRightEdge", {0.5f, 2}, false},
                                           ColumnCase{"PastTheRightEdge", {0.6f, 2}, false},
                                           ColumnCase{"AtTheFansHeight", {0, 0}, false},
                                           ColumnCase{"Below", {0, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FanScriptTest, AMovedFanKeepsItsColumnWhileItsAirAndTurnFollowIt) {
  GameObject* fan = rt.Find("Fan");
  fan->transform().setPosition({5, 0, 0});
  place({-0.5f, 1});
  physicsStep();
  EXPECT_EQ(kicks(), 1);
  place({5, 1});
  physicsStep();
  EXPECT_EQ(kicks(), 0);
  EXPECT_EQ(rt.Find("Air")->transform().position(), (Vec3{5, 0, 0}));
  const float before = fan->transform().eulerAngles().z;
  runner::Driver(rt, nullptr, 0.01f).frames(1);  // 1000 turns a minute: 60 degrees in a hundredth of a second
  float turned = fan->transform().eulerAngles().z - before;
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 60, 1e-2f);
}

TEST_F(FanScriptTest, WithoutAThrowersBallNothingHappens) {
  rt.Find("ThrowArea")->GetComponent<ObjectThrowScript>()->ballObj = nullptr;
  place({0, 1});
  physicsStep();
  EXPECT_EQ(kicks(), 0);
}

// Particles and the banner's quotes draw from the run's shared stream; a
// throw through a fan must not play differently for what they drew.
TEST(FanScriptKicks, DoNotDependOnWhatTheRunDrewBeforeThem) {
  auto firstKick = [](int drawnMeanwhile) {
    FanScene s;
    for (int i = 0; i < drawnMeanwhile; ++i) s.rt.random().value();
    s.ball->transform().setPosition({0, 2, 0});
    s.physicsStep();
    s.ball->transform().setPosition({20, -20, 0});
    s.physicsStep();
    return s.ball->GetComponent<Rigidbody3D>()->velocity().y;
  };
  EXPECT_EQ(firstKick(0), firstKick(5));
}

}  // namespace
}  // namespace ps
