// The push switch in each of its modes, the fan it switches, and the moving
// and spinning scenery, built from the shipped templates on a scene of their
// own read with the game's data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "gadgets/button_lvl4.h"
#include "gadgets/cannon.h"
#include "gadgets/moving_platform.h"
#include "gadgets/triangle_rotator.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Length of one step in seconds; the timing tests use it as their tolerance and to allow for
// frames already run.
constexpr float kFrameTime = runner::kHeadlessFrame;

// Scene with one switch and the things it can act on. SetUp steps no frame on purpose: the switch
// prepares its target in the first frame, so a test sets the mode flags and the target before
// calling frames. Then drop brings something down on the switch, and button->pressed tells whether
// it took effect.
class SwitchesTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SwitchesTest() : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/switches.json");
    button = named("Switch")->GetComponent<ButtonLvl4>();
  }
  // Skips templates, which can share a name with the objects made from them. Returns nullptr when
  // nothing matches.
  GameObject* named(const std::string& name) {
    for (const auto& o : rt.sceneObjects())
      if (o->name() == name && !o->isTemplate()) return o.get();
    return nullptr;
  }
  // Drops `what` onto the switch and steps until it is pressed, or for
  // half a second.
  void drop(const char* what) {
    GameObject& o = *named(what);
    o.transform().setPosition(named("Switch")->transform().position() + Vec3{0, 0.6f, 0});
    o.GetComponent<Rigidbody2D>()->setVelocity({0, -3});
    // The result is dropped on purpose: callers check pressed themselves, and one of them expects
    // it to stay false.
    until([&] { return button->pressed; }, 30);
  }
  ButtonLvl4* button = nullptr;
};

// "on", "off" or "mixed": the fan's air, blades and push.
std::string fanState(GameObject& fan) {
  // The three parts are looked up on the fan and its children and must exist, since they are used
  // unchecked.
  const bool air = fan.GetComponentInChildren<ParticleSystem>()->isPlaying();
  const bool blades = fan.GetComponentInChildren<Animator>()->enabled();
  const bool push = fan.GetComponentInChildren<AreaEffector2D>()->enabled();
  // The parts have to agree. A fan with only some of them switched reads "mixed", which no case
  // expects, so it fails the test.
  return air && blades && push ? "on" : !air && !blades && !push ? "off" : "mixed";
}

// What a mode acts on, read as a word.
using Probe = std::function<std::string(GameObject* target)>;

// Tells a component that was removed from one that is only switched off, which is the difference
// between the stop and start modes below.
std::string onOff(const Component* c) { return c ? (c->enabled() ? "on" : "off") : "gone"; }
const Probe kAnimator = [](GameObject* t) { return t ? onOff(t->GetComponent<Animator>()) : "gone"; };
const Probe kSpin = [](GameObject* t) { return t ? onOff(t->GetComponent<TriangleRotator>()) : "gone"; };
const Probe kCannon = [](GameObject* t) { return t ? onOff(t->GetComponent<Cannon>()) : "gone"; };
// Looks at the object's own active flag. A null target means it was destroyed.
const Probe kObject = [](GameObject* t) -> std::string {
  return !t ? "gone" : t->activeSelf() ? "active" : "inactive";
};
const Probe kFan = [](GameObject* t) { return t ? fanState(*t) : "gone"; };

// The modes are pointers to the switch's bool members, so one test body can turn on any
// combination. The probe reads the target as a word, to compare with the one expected after the
// first frame and the one expected after the press.
struct ModeCase {
  const char* name;
  std::vector<bool ButtonLvl4::*> modes;
  const char* target;
  Probe probe;
  const char* held;     // after the first frame
  const char* pressed;  // after the press
};

class SwitchModeTest : public SwitchesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SwitchModeTest, PreparesTheTargetAndActsOnceWhenTheBallPresses) {
  const ModeCase& c = GetParam();
  // Only the named flags are turned on; an empty list leaves the switch without a mode.
  for (bool ButtonLvl4::*mode : c.modes) button->*mode = true;
  // A Ref, so that get() gives null once the press has destroyed the target and the probe answers
  // "gone".
  Ref<GameObject> target = named(c.target);
  button->target = target.get();
  // In this frame the switch readies its target, for instance turning off an animator it is to
  // start later.
  frames(1);
  EXPECT_EQ(c.probe(target.get()), c.held);
  EXPECT_FALSE(button->pressed);
  drop("Presser");
  ASSERT_TRUE(button->pressed);
  EXPECT_EQ(c.probe(target.get()), c.pressed);
  GameObject& self = button->gameObject();
  EXPECT_EQ(self.GetComponent<SpriteRenderer>()->sprite, button->off);
  // With its collider off the switch can neither be pressed again nor hold the ball up.
  EXPECT_FALSE(self.GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(self.GetComponent<AudioSource>()->isPlaying());
}

// The last two cases set two flags. With animStart and objDisappear the platform is started, not
// destroyed, whatever their order in the list. With cannonStart and objDisappear both show: the
// first holds the cannon off from the start, the second destroys it at the press.
INSTANTIATE_TEST_SUITE_P(
    Switch, SwitchModeTest,
    ::testing::Values(
        ModeCase{"AnimStart", {&ButtonLvl4::animStart}, "Platform", kAnimator, "off", "on"},
        ModeCase{"ObjDisappear", {&ButtonLvl4::objDisappear}, "Box", kObject, "active", "gone"},
        ModeCase{"AnimStopRemovesTheAnimator", {&ButtonLvl4::animStop}, "Platform", kAnimator, "on", "gone"},
        ModeCase{"AnimStopRemovesTheSpinWithoutAnimator", {&ButtonLvl4::animStop}, "Spinner", kSpin, "on", "gone"},
        ModeCase{"CannonStart", {&ButtonLvl4::cannonStart}, "Cannon", kCannon, "off", "on"},
        ModeCase{"FanStart", {&ButtonLvl4::fanStart}, "Fan", kFan, "off", "on"},
        ModeCase{"FanStop", {&ButtonLvl4::fanStop}, "Fan", kFan, "on", "off"},
        ModeCase{"ObjAppear", {&ButtonLvl4::objAppear}, "Box", kObject, "inactive", "active"},
        ModeCase{"NoModeOnlyChangesItself", {}, "Box", kObject, "active", "active"},
        ModeCase{"AnimStartWinsOverObjDisappear",
                 {&ButtonLvl4::objDisappear, &ButtonLvl4::animStart}, "Platform", kAnimator, "off", "on"},
        ModeCase{"ObjDisappearWinsTheActButCannonStartHolds",
                 {&ButtonLvl4::cannonStart, &ButtonLvl4::objDisappear}, "Cannon", kCannon, "off", "gone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitchesTest, ACannonHeldAndDestroyedByOneSwitchNeverFires) {
  button->cannonStart = true;
  button->objDisappear = true;
  button->target = named("Cannon");
  // A full second with the switch unpressed, in which the held cannon must not fire; the second
  // wait covers the time after it is destroyed.
  frames(60);
  drop("Presser");
  frames(60);
  // The template of the cannon ball may be in the scene, so only a ball that is no template counts
  // as a shot.
  for (const auto& o : rt.sceneObjects()) EXPECT_TRUE(o->name() != "CannonBall" || o->isTemplate());
}

TEST_F(SwitchesTest, OnlyTheBallPressesIt) {
  button->objDisappear = true;
  button->target = named("Box");
  frames(1);
  // The pebble never presses the switch, so this runs its full 30 frames; the next 30 let it come
  // to rest.
  drop("Pebble");
  frames(30);
  EXPECT_FALSE(button->pressed);
  EXPECT_TRUE(button->gameObject().GetComponent<BoxCollider2D>()->enabled());
  EXPECT_GT(named("Pebble")->transform().position().y, -4.25f) << "it rests on the switch";
  EXPECT_NE(named("Box"), nullptr);
}

TEST_F(SwitchesTest, OncePressedTheBallPassesThroughAndNothingMoreHappens) {
  button->objAppear = true;
  button->target = named("Box");
  frames(1);
  drop("Presser");
  ASSERT_TRUE(button->pressed);
  frames(60);  // the click is over
  // Undoes by hand what the press did. If the switch acted a second time, the box would be active
  // again.
  named("Box")->SetActive(false);
  GameObject& presser = *named("Presser");
  presser.GetComponent<Rigidbody2D>()->setVelocity({0, -3});
  frames(30);
  EXPECT_LT(presser.transform().position().y, -4.3f) << "down through the switch onto the ground";
  EXPECT_FALSE(named("Box")->activeSelf());
  EXPECT_FALSE(button->gameObject().GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SwitchesTest, AnimStartOnAnAnimatorSwitchedOnMeanwhilePlaysTheTravel) {
  button->animStart = true;
  GameObject& platform = *named("Platform");
  button->target = &platform;
  // Long enough that the platform does not start its own travel during the test, so the change of
  // state at the end comes from the switch.
  platform.GetComponent<MovingPlatform>()->startAfter = 100;  // its own start stays out of the way
  frames(1);
  auto* travel = platform.GetComponent<Animator>();
  ASSERT_FALSE(travel->enabled());
  // Stands in for something else turning the animator on. It then sits in Idle, so the press has
  // to play the travel state; enabling alone would change nothing.
  travel->setEnabled(true);
  frames(1);
  ASSERT_TRUE(travel->IsInState("Idle"));
  drop("Presser");
  EXPECT_TRUE(travel->enabled());
  EXPECT_TRUE(travel->IsInState("MovingPlatform"));
}

// Whether the switch holds the fan off, and whether the leaf must then float.
struct FanCase {
  const char* name;
  bool heldOff;  // by the switch's fanStart, the switch never pressed
  bool floats;
};

class FanAirTest : public SwitchesTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanAirTest, HoldsUpWhatIsInItsColumnOnlyWhileOn) {
  const FanCase& c = GetParam();
  // With fanStart set the first frame turns the fan off until a press that never comes. Without it
  // no mode is on and the fan keeps running.
  button->fanStart = c.heldOff;
  button->target = named("Fan");
  frames(120);
  const float y = named("Leaf")->transform().position().y;
  // The fan's upper side, 0.45 above its position. A floating leaf must be more than 1 above that,
  // a lying one less than 0.2.
  const float fanTop = named("Fan")->transform().position().y + 0.45f;
  if (c.floats) {
    EXPECT_GT(y, fanTop + 1.f);
  } else {
    EXPECT_LT(y, fanTop + 0.2f) << "it lies on the fan";
  }
}

INSTANTIATE_TEST_SUITE_P(Fan, FanAirTest,
                         ::testing::Values(FanCase{"On", false, true}, FanCase{"HeldOff", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- moving scenery ------------------------------------------------------------------

TEST_F(SwitchesTest, MovingPlatformStartsItsTravelAfterStartAfter) {
  auto* travel = named("Platform")->GetComponent<Animator>();
  frames(1);
  // Read after the first frame, when the platform's wait has begun. The loop gives up after 3 s,
  // so a platform that never starts fails the check instead of hanging the test.
  const double started = rt.time().time;
  while (!travel->IsInState("MovingPlatform") && rt.time().time < started + 3) frames(1);
  EXPECT_NEAR(rt.time().time - started, 1.0, kFrameTime);
  frames(60);
  // The travel is checked on the child Deck, by its position relative to the platform.
  EXPECT_GT(named("Platform")->findChild("Deck")->transform().localPosition().x, 0.2f) << "and travels";
}

TEST_F(SwitchesTest, MoverRotatorSwingsFromItsEndBackToItsStartAndOut) {
  GameObject& swinger = *named("Swinger");
  const float a = swinger.transform().position().x;
  const float b = named("Swing End")->transform().position().x;
  frames(1);
  EXPECT_NEAR(swinger.transform().position().x, b, 0.01f) << "at the end from its first frame";
  // The first frame has already run, so the swing began one frame before the time read here.
  const double started = rt.time().time - kFrameTime;  // its clock began with that frame
  struct Mark {
    double at;
    float x;
  };
  const double pi = std::numbers::pi;
  // The marks fit middle + half the span * cos(2t), measured towards b: at pi/4 the cosine is 0
  // and x is halfway, at pi/2 it is -1 and x is a, at pi it is 1 and x is b again. A full swing
  // takes pi seconds.
  for (Mark m : {Mark{pi / 4, (a + b) / 2}, Mark{pi / 2, a}, Mark{pi, b}}) {
    while (rt.time().time < started + m.at - kFrameTime / 2) frames(1);
    EXPECT_NEAR(swinger.transform().position().x, m.x, 0.05f) << "at " << m.at << " s";
  }
}

// The object to watch, the frames to run and the turn expected in them; positive degrees are
// counter-clockwise.
struct SpinCase {
  const char* name;
  const char* object;
  int frames;
  float degrees;
};

class SpinTest : public SwitchesTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, TurnsCounterClockwiseAtItsRate) {
  const SpinCase& c = GetParam();
  GameObject& o = *named(c.object);
  const float before = o.transform().angle();
  frames(c.frames);
  // Brings the difference into -180 to 180, so an angle that wrapped past 360 still compares: from
  // 350 to 50 with 60 expected, -360 becomes 0.
  const float turned = std::remainder(o.transform().angle() - before - c.degrees, 360.f);
  EXPECT_NEAR(turned, 0.f, 0.05f);
}

// At 60 frames a second, 500 turns a minute are 3000 degrees a second, or 50 in the single frame
// run. The Twirler's 90 degrees in 60 frames are ten times a rotateSpeed of 9.
INSTANTIATE_TEST_SUITE_P(
    Movers, SpinTest,
    ::testing::Values(SpinCase{"TriangleRotatorSixtyDegreesASecond", "Spinner", 60, 60},
                      SpinCase{"MoverRotatorTenTimesRotateSpeed", "Twirler", 60, 90},
                      SpinCase{"FanRotationScriptFiveHundredTurnsAMinute", "Pinwheel", 1, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
