// Bounce pads, flippers and the level border, from the shipped templates, in
// a small scene without gravity: a pad at the origin, a flipper to the left,
// a small border to the right, and a ball, a bare ball, a pin and a bubble
// that the tests set going.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gadgets/bounce.h"
#include "match/player_controller1_new.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

struct Scene : testing::GamePlay {
  Scene() : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = 540, .screenHeight = 960}) {
    rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/bounce.json");
    frames(1);
  }
  GameObject& named(const std::string& name) {
    for (const auto& o : rt.sceneObjects())
      if (o->name() == name) return *o;
    throw std::runtime_error("no " + name);
  }
  Rigidbody2D& body(const std::string& name) { return *named(name).GetComponent<Rigidbody2D>(); }
  void set(const std::string& name, Vec2 at, Vec2 velocity) {
    named(name).transform().setPosition(Vec3(at));
    body(name).setVelocity(velocity);
  }
};

float degrees(Vec2 a, Vec2 b) {
  return std::acos(std::clamp(Vec2::dot(a.normalized(), b.normalized()), -1.f, 1.f)) * kRadToDeg;
}

struct PadCase {
  const char* name;
  const char* what;  // "Ball" or "Pin"
  Vec2 from, velocity;
  bool animator;  // false: the pad's Animator is removed first
  bool springs, pushed;
};

class BouncePadTest : public ::testing::TestWithParam<PadCase> {
 protected:
  struct Landing {
    Vec2 at;        // the centre of what landed, in the frame its contact began
    Vec2 velocity;  // three frames later
    bool springs = false, sounds = false;
  };
  // Sends the case's object at the pad and follows it until three frames
  // after it first touched it.
  static Landing land(const PadCase& c, float magnitude) {
    Scene s;
    GameObject& pad = s.named("Pad");
    pad.GetComponent<Bounce>()->magnitude = magnitude;
    if (!c.animator) {
      s.rt.Destroy(pad.GetComponent<Animator>());
      s.frames(1);
    }
    s.set(c.what, c.from, c.velocity);
    Landing l;
    s.until([&] { return Vec2::distance(s.body(c.what).velocity(), c.velocity) >= 1e-3f; }, 120);
    l.at = s.named(c.what).transform().position().xy();
    auto* spring = pad.GetComponent<Animator>();
    l.springs = spring && spring->IsInState("BounceObj");
    l.sounds = pad.GetComponent<AudioSource>()->isPlaying();
    s.frames(3);
    l.velocity = s.body(c.what).velocity();
    return l;
  }
};

// The same landing with the pad's push and without: the difference is the
// push alone.
TEST_P(BouncePadTest, SpringsForAnythingAndPushesTheBallAwayFromItsCentre) {
  const PadCase& c = GetParam();
  const Landing pushed = land(c, 700);
  const Landing plain = land(c, 0);
  ASSERT_TRUE(Vec2::distance(pushed.at, plain.at) < 1e-5f) << "the two runs differ before the push";
  EXPECT_EQ(pushed.springs, c.springs);
  EXPECT_EQ(pushed.sounds, c.pushed);
  const Vec2 push = pushed.velocity - plain.velocity;
  if (!c.pushed) {
    EXPECT_LT(push.magnitude(), 1e-4f) << push.x << ", " << push.y;
    return;
  }
  // A force of 700 over one step of 0.02 s on a ball of 2.5.
  EXPECT_NEAR(push.magnitude(), 700 * 0.02f / 2.5f, 0.3f);
  EXPECT_LT(degrees(push, pushed.at), 3.f) << "from the pad's centre through the ball's: " << push.x << ", " << push.y;
}

INSTANTIATE_TEST_SUITE_P(
    Bounce, BouncePadTest,
    ::testing::Values(PadCase{"BallDroppedOnTheMiddle", "Ball", {0, 2}, {0, -6}, true, true, true},
                      PadCase{"BallLandingRightOfTheMiddleFromTheLeft", "Ball", {-0.6f, 2}, {3, -6}, true, true, true},
                      PadCase{"BallStrikingTheSide", "Ball", {-2, 0.1f}, {6, 0}, true, true, true},
                      PadCase{"PinDroppedOnIt", "Pin", {0.2f, 2}, {0, -6}, true, true, false},
                      PadCase{"PadWithoutAnAnimator", "Ball", {0, 2}, {0, -6}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flipper, EveryTapKicksThePaddleUp) {
  Scene s;
  GameObject& flipper = s.named("Flipper");
  Rigidbody2D& paddle = s.body("Paddle");
  paddle.gravityScale = 1;
  s.frames(90);
  const float rest = paddle.rotation();
  for (int kick = 1; kick <= 2; ++kick) {
    SCOPED_TRACE("kick " + std::to_string(kick));
    s.quickTap(flipper.transform().position().xy() + Vec2{0.9f, 0});
    EXPECT_TRUE(flipper.GetComponent<AudioSource>()->isPlaying());
    float highest = rest;
    for (int i = 0; i < 30; ++i) {
      s.frames(1);
      highest = std::max(highest, paddle.rotation());
    }
    EXPECT_GT(highest - rest, 40.f) << "swung up from " << rest;
    s.frames(120);
    EXPECT_NEAR(paddle.rotation(), rest, 1.f) << "back down";
  }
}

struct ExitCase {
  const char* name;
  const char* what;
  bool removed, sounds;
};

class LevelBorderTest : public ::testing::TestWithParam<ExitCase> {};

// Each leaves the border through its top and is sent back in at once.
TEST_P(LevelBorderTest, RemovesWhatLeavesItOneAndAHalfSecondsLater) {
  const ExitCase& c = GetParam();
  Scene s;
  GameObject& border = s.named("Border");
  const Vec2 middle = border.transform().position().xy();
  Ref<GameObject> leaving(&s.named(c.what));
  s.set(c.what, middle, {0, 8});
  border.SetActive(true);
  ASSERT_TRUE(s.play.untilLog(c.what, 59)) << "never left";
  EXPECT_EQ(border.GetComponent<AudioSource>()->isPlaying(), c.sounds);
  s.set(c.what, middle, {0, 0});
  int gone = 0;
  while (gone < 200 && leaving) s.frames(1), ++gone;
  if (c.removed) {
    EXPECT_NEAR(gone / 60.f, 1.5f, 1.5f / 60) << gone << " frames; back in the field since shortly after it left";
  } else {
    EXPECT_TRUE(leaving);
  }
  EXPECT_EQ(s.rt.log().count(c.what), 1);
}

INSTANTIATE_TEST_SUITE_P(Border, LevelBorderTest,
                         ::testing::Values(ExitCase{"TheBall", "Ball", true, true},
                                           ExitCase{"ABallWithoutItsController", "Stray", true, false},
                                           ExitCase{"APin", "Pin", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sling's pouch switches its trigger off after every shot, inside the
// field; here a pin's collider is switched off in the middle of the border.
TEST(LevelBorder, AColliderSwitchedOffInsideHasNotLeft) {
  Scene s;
  GameObject& border = s.named("Border");
  Ref<GameObject> pin(&s.named("Pin"));
  s.set("Pin", border.transform().position().xy(), {0, 0});
  border.SetActive(true);
  s.frames(2);
  pin->GetComponent<CapsuleCollider2D>()->setEnabled(false);
  s.frames(120);
  EXPECT_TRUE(pin);
  EXPECT_FALSE(s.rt.log().contains("Pin"));
}

// The ball flies into the bubble inside the border and floats out through
// its top, bubble and all; it is brought back, and floats out again.
TEST(LevelBorder, SparesABallInABubbleAndTheBubble) {
  Scene s;
  GameObject& border = s.named("Border");
  border.SetActive(true);
  Ref<GameObject> ball(&s.named("Ball"));
  Ref<GameObject> bubble(&s.named("Bubble"));
  s.set("Ball", bubble->transform().position().xy() + Vec2{-1.5f, 0}, {4, 0});
  auto& player = *ball->GetComponent<PlayerController1New>();
  ASSERT_TRUE(s.until([&] { return player.inBubble; }, 60));
  ASSERT_TRUE(s.play.untilLog("Ball", 240)) << "never floated out";
  EXPECT_TRUE(s.rt.log().contains("Bubble"));
  EXPECT_FALSE(border.GetComponent<AudioSource>()->isPlaying());
  const Vec2 back = border.transform().position().xy() - ball->transform().position().xy();
  s.body("Ball").setVelocity(back.normalized() * 5.f);
  s.frames(240);
  EXPECT_TRUE(ball);
  EXPECT_TRUE(bubble);
  EXPECT_GE(s.rt.log().count("Ball"), 2) << "out again";
}

}  // namespace
}  // namespace ps
