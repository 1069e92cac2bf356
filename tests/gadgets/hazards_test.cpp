// Lasers, bombs and cannons built from the shipped templates, on a scene of
// their own read with the game's data: the beam's rhythm and what it burns,
// what sets a bomb off, when and which way a cannon fires, also while a push
// switch holds it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gadgets/bomb.h"
#include "gadgets/button_lvl4.h"
#include "gadgets/cannon.h"
#include "gadgets/laser.h"
#include "match/game_manager_new.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Tests look at the game between frames, so an event is noticed at the end of the frame it
// happened in. The time checks allow about this much difference.
constexpr float kFrameTime = runner::kHeadlessFrame;

// Counts the contacts its object begins.
class Touches : public Behaviour {
 public:
  static constexpr const char* kName = "Touches";
  // Nothing to read from scene data: tests add this component by hand, and it starts counting from
  // zero.
  static void describe(Fields<Touches>&) {}
  int count = 0;
  // Runs when a contact begins, not while it lasts, so a rock resting against something counts
  // once.
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
};

class HazardsTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  // A fixed seed makes runs repeat, so the expected times and counts hold on every run.
  HazardsTest() : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1}) {}
  void SetUp() override {
    rt.registry().add<Touches>();
    rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/hazards.json");
    gm = named("GameManager")->GetComponent<GameManagerNew>();
  }
  double now() { return rt.time().time; }
  // Active or not.
  GameObject* named(const std::string& name) {
    // Templates are passed over because a clone can carry its template's name, as with "Explosion"
    // and "CannonBall". The first match wins, and the result is null when there is none. Most
    // callers dereference it at once, so the name must be in hazards.json.
    for (const auto& o : rt.sceneObjects())
      if (o->name() == name && !o->isTemplate()) return o.get();
    return nullptr;
  }
  int countNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : rt.sceneObjects()) n += o->name() == name && !o->isTemplate();
    return n;
  }

  // Points into the scene loaded by SetUp. It stays readable when a test deactivates the referee's
  // object, because that does not destroy it.
  GameManagerNew* gm = nullptr;
};

// --- lasers ----------------------------------------------------------------------

struct BlinkCase {
  const char* name;
  bool onOff;
  bool beamOnAtStart;
};

// HazardsTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LaserBlinkTest : public HazardsTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(LaserBlinkTest, FirstSwitchAfterStartAfterThenEveryOnOffDelay) {
  const BlinkCase& c = GetParam();
  GameObject& emitter = *named("Blinking Laser");
  GameObject& beam = *emitter.findChild("Beam");
  // The flag and the beam's state are both set before the first frame, so the laser's start
  // already sees them.
  emitter.GetComponent<Laser>()->onOff = c.onOff;
  beam.SetActive(c.beamOnAtStart);
  frames(1);  // the laser's start
  // Taken after the start frame, so the recorded times count from the laser's start and not from
  // the loading of the scene.
  const double started = now();
  std::vector<double> switches;
  bool on = beam.activeSelf();
  ASSERT_EQ(on, c.beamOnAtStart);
  // The window closes between two switches: the last one expected is at 4.5 s and the next would
  // come at 5.5 s. A beam that blinks too fast therefore shows up as a wrong count.
  while (now() < started + 5.2) {
    frames(1);
    if (beam.activeSelf() != on) {
      on = beam.activeSelf();
      switches.push_back(now() - started);
      if (switches.size() == 1) {
        EXPECT_NE(on, c.beamOnAtStart) << "the first switch inverts the scene's state";
      }
    }
  }
  // The first switch comes after 1.5 s and the others 1 s apart. A steady laser expects an empty
  // list, so a single switch fails the case.
  const std::vector<double> expected = c.onOff ? std::vector<double>{1.5, 2.5, 3.5, 4.5} : std::vector<double>{};
  // Must stop the test on a mismatch, since the loop below indexes `switches` by the length of
  // `expected`.
  ASSERT_EQ(switches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(switches[i], expected[i], kFrameTime) << "switch " << i;
}

INSTANTIATE_TEST_SUITE_P(Laser, LaserBlinkTest,
                         ::testing::Values(BlinkCase{"BlinksFromOn", true, true}, BlinkCase{"BlinksFromOff", true, false},
                                           BlinkCase{"SteadyKeepsTheScenesState", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurnCase {
  const char* name;
  const char* object;  // waits above the steady beam, inactive
  bool burnt;
};

class LaserBurnTest : public HazardsTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(LaserBurnTest, DestroysWhatEntersButTheBallAndSoundsEachTime) {
  const BurnCase& c = GetParam();
  // The Ref turns false once the object is destroyed, so it can still be asked after the burning.
  // A plain pointer would dangle.
  Ref<GameObject> falling = named(c.object);
  auto* zap = named("Steady Laser")->findChild("Beam")->GetComponent<AudioSource>();
  falling->SetActive(true);
  // The beam's sound is the sign that something entered. It works for the spared ball too, which
  // leaves no other trace.
  ASSERT_TRUE(until([&] { return zap->isPlaying(); }, 120)) << "nothing reached the beam";
  // Gone by the end of the very frame it entered the beam in.
  EXPECT_EQ(!falling, c.burnt);
  frames(30);
  // Asked again half a second later, so that a ball destroyed with a delay would not pass as
  // spared.
  EXPECT_EQ(!falling, c.burnt);
}

// The decoy carries the player's tag and still burns, so the tag alone does not spare an object.
INSTANTIATE_TEST_SUITE_P(Laser, LaserBurnTest,
                         ::testing::Values(BurnCase{"Pin", "Pin", true}, BurnCase{"CannonBall", "Loose Cannon Ball", true},
                                           BurnCase{"AnyObject", "Crate", true},
                                           BurnCase{"TaggedPlayerWithoutTheBallsController", "Decoy", true},
                                           BurnCase{"TheBallIsSpared", "Ball", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardsTest, APinBurntByTheBeamIsCountedOut) {
  Ref<GameObject> pin = named("Pin");
  pin->SetActive(true);
  frames(1);
  // Makes sure the pin was counted in first; otherwise the zero below would prove nothing.
  ASSERT_EQ(gm->noOfPins, 1);
  ASSERT_TRUE(until([&] { return !pin; }, 120));
  EXPECT_EQ(gm->noOfPins, 0) << "a level whose pin was burnt could never be won";
}

// --- bombs -----------------------------------------------------------------------

struct BombCase {
  const char* name;
  const char* rockTag;
  float speed;  // of the rock, straight at the bomb
  float minVelocity;
  bool throughRelativeVelocity;
  bool referee;
  // Two rules can each set off an explosion: the rock being tagged "Player", and its speed being
  // above minVelocity. A case meeting both expects 2.
  int explosions;
  bool throughVelocityLogged;
};

class BombTest : public HazardsTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, GoesOffByTheBallOrAHardContact) {
  const BombCase& c = GetParam();
  Ref<GameObject> bomb = named("Bomb");
  Bomb& b = *bomb->GetComponent<Bomb>();
  b.minVelocity = c.minVelocity;
  b.throughRelativeVelocity = c.throughRelativeVelocity;
  // Switched off and not destroyed, because gm->gameOver is still read below.
  if (!c.referee) gm->gameObject().SetActive(false);
  GameObject& rock = *named("Rock");
  rock.setTag(c.rockTag);
  rock.GetComponent<Rigidbody2D>()->setVelocity({c.speed, 0});
  Touches& touches = *rock.AddComponent<Touches>();
  // Ten seconds leave room for the slowest rock, which at 0.25 a second covers 2.5 units in that
  // time.
  ASSERT_TRUE(until([&] { return touches.count > 0; }, 600)) << "the rock never reached the bomb";
  frames(1);
  EXPECT_EQ(countNamed("Explosion"), c.explosions);
  EXPECT_EQ(!bomb, c.explosions > 0);
  EXPECT_EQ(gm->gameOver, c.explosions > 0);
  EXPECT_EQ(rt.log().contains("BombThroughVelocity"), c.throughVelocityLogged);
  EXPECT_EQ(rt.log().contains("Rock"), c.referee) << "the name of what touched it";
  // Without an explosion named() returns null, so the place is checked only when one is expected.
  // With two explosions it is the first that is looked at.
  if (c.explosions > 0) {
    const Vec3 at = named("Explosion")->transform().position();
    EXPECT_NEAR(at.x, 2.3f, 1e-4f);
    EXPECT_NEAR(at.y, 0.6f, 1e-4f);
  }
}

// The speed rule is strict: 2 against a minimum of 2 does nothing, while 0.25 against 0 explodes.
// Turning throughRelativeVelocity off removes that rule alone, so the ball still sets the bomb off
// at any speed.
INSTANTIATE_TEST_SUITE_P(
    Bomb, BombTest,
    ::testing::Values(BombCase{"BallSlowly", "Player", 1, 2, true, true, 1, false},
                      BombCase{"BallHardTellsTheRefereeTwice", "Player", 3, 2, true, true, 2, true},
                      BombCase{"AnythingHard", "Untagged", 3, 2, true, true, 1, true},
                      BombCase{"AnythingAtExactlyMinVelocity", "Untagged", 2, 2, true, true, 0, false},
                      BombCase{"AnythingAtAnySpeedWithTheDefaultMinVelocity", "Untagged", 0.25f, 0, true, true, 1, true},
                      BombCase{"BallWithoutThroughRelativeVelocity", "Player", 3, 2, false, true, 1, false},
                      BombCase{"AnythingHardWithoutThroughRelativeVelocity", "Untagged", 3, 2, false, true, 0, false},
                      BombCase{"NoRefereeNoExplosion", "Player", 3, 2, true, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardsTest, ABombTurnsAWinAlreadyDecidedIntoALoss) {
  frames(90);  // no pin stands: the referee has decided a win at 1 s
  ASSERT_TRUE(gm->stop);
  GameObject& rock = *named("Rock");
  rock.setTag("Player");
  rock.GetComponent<Rigidbody2D>()->setVelocity({2, 0});
  frames(60 * 4);
  EXPECT_TRUE(rt.log().contains("GameOver"));
  // The log is searched from the start of the run, so this also rules out a win announced before
  // the rock arrived.
  EXPECT_FALSE(rt.log().contains("YouWin!"));
}

// --- cannons ---------------------------------------------------------------------

// The cannon balls fired so far, by the cannon under whose muzzle each
// appeared, with the time since `started`.
struct Shots {
  // Ids of the balls already noted, so that a ball staying in the scene for many frames counts as
  // one shot.
  std::set<uint64_t> seen;
  std::vector<std::pair<std::string, double>> fired;
  std::vector<double> of(const std::string& cannon) const {
    std::vector<double> out;
    for (const auto& [who, at] : fired)
      if (who == cannon) out.push_back(at);
    return out;
  }
};

class CannonTest : public HazardsTest {
 protected:
  // One frame, noting the balls that appeared in it.
  void frameWatching(Shots& shots, double started) {
    frames(1);
    for (const auto& o : rt.sceneObjects()) {
      if (o->name() != "CannonBall" || o->isTemplate()) continue;
      // Index in the upper 32 bits and generation in the lower, so two ids are equal only when
      // both parts are.
      const uint64_t id = (uint64_t{o->id().index} << 32) | o->id().generation;
      if (!shots.seen.insert(id).second) continue;
      // A new ball is matched to the muzzle it lies on, within 0.001. That works only in the frame
      // it appears, before it moves off, so no frame may be skipped while watching. An unmatched
      // ball is kept under "?" and still counts in `fired`.
      std::string from = "?";
      for (const char* cannon : {"Cannon", "Cannon A", "Cannon B"})
        if ((named(cannon)->findChild("Muzzle")->transform().position() - o->transform().position()).magnitude() < 1e-3f)
          from = cannon;
      shots.fired.emplace_back(from, now() - started);
    }
  }
};

TEST_F(CannonTest, FiresAnIntervalAfterStartAndThenEveryInterval) {
  frames(1);  // the cannon's start
  const double started = now();
  Shots shots;
  while (now() < started + 1.6) frameWatching(shots, started);
  const std::vector<double> at = shots.of("Cannon");
  // At an interval of 0.3 s the shots fall at 0.3, 0.6, 0.9, 1.2 and 1.5 s. The sixth, at 1.8 s,
  // lies outside the 1.6 s watched.
  ASSERT_EQ(at.size(), 5u);
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.3 * static_cast<double>(i + 1), kFrameTime) << i;
  EXPECT_TRUE(named("Cannon")->GetComponent<AudioSource>()->isPlaying());
}

struct HeldCase {
  const char* name;
  const char* cannon;
  const char* pushSwitch;
};

class HeldCannonTest : public CannonTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldCannonTest, FiresOnlyFromTheSwitchOnItsOwnSchedule) {
  const HeldCase& c = GetParam();
  frames(1);
  const double started = now();
  Shots shots;
  while (now() < started + 2) frameWatching(shots, started);
  // Left alone for these two seconds, a cannon firing every 0.3 s would have shot six times.
  EXPECT_TRUE(shots.of(c.cannon).empty()) << "fired while the switch held it";
  EXPECT_FALSE(named(c.cannon)->GetComponent<Cannon>()->enabled());

  GameObject& presser = *named("Presser");
  const Vec3 above = named(c.pushSwitch)->transform().position() + Vec3{0, 0.6f, 0};
  presser.transform().setPosition(above);
  // Thrown down from 0.6 above at speed 3, the presser needs about 0.2 s to arrive, well within
  // the 120 frames allowed below.
  presser.GetComponent<Rigidbody2D>()->setVelocity({0, -3});
  auto* button = named(c.pushSwitch)->GetComponent<ButtonLvl4>();
  // Keeps watching during the fall, so a shot fired too early is noted and spoils the count of
  // three below.
  for (int i = 0; i < 120 && !button->pressed; ++i) frameWatching(shots, started);
  ASSERT_TRUE(button->pressed);
  const double pressedAt = now() - started;
  EXPECT_TRUE(named(c.cannon)->GetComponent<Cannon>()->enabled());
  while (now() < started + pressedAt + 1.0) frameWatching(shots, started);
  const std::vector<double> at = shots.of(c.cannon);
  // In the second after the press, shots are due 0.3, 0.6 and 0.9 s after it; the old schedule
  // from the scene's start plays no part.
  ASSERT_EQ(at.size(), 3u);
  // A cannon that never started starts in the frame after the press.
  for (std::size_t i = 0; i < at.size(); ++i)
    EXPECT_NEAR(at[i], pressedAt + 0.3 * static_cast<double>(i + 1), 1.5 * kFrameTime) << i;
}

// Both orders of creation are tried, since the switch must hold its cannon whichever of the two
// was made first.
INSTANTIATE_TEST_SUITE_P(Cannon, HeldCannonTest,
                         ::testing::Values(HeldCase{"SwitchMadeBeforeTheCannon", "Cannon A", "Switch A"},
                                           HeldCase{"CannonMadeBeforeTheSwitch", "Cannon B", "Switch B"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AimCase {
  const char* name;
  bool left, right;
  float speedX;  // of the ball after its push: power x step / mass = 60 x 0.02 / 0.3
  const char* barrelState;
};

class CannonAimTest : public CannonTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CannonAimTest, PushesAlongTheFiringAxisAndTurnsTheBarrel) {
  const AimCase& c = GetParam();
  GameObject& cannon = *named("Cannon");
  Cannon& gun = *cannon.GetComponent<Cannon>();
  // Set before the first frame, because the barrel's state is already checked right after it.
  gun.left = c.left;
  gun.right = c.right;
  frames(1);
  EXPECT_EQ(cannon.findChild("Barrel")->GetComponent<Animator>()->currentStateName(), c.barrelState);
  Shots shots;
  // Stops at the first shot, due after about 18 of the 60 frames. The times are not used here,
  // hence the 0 for `started`.
  for (int i = 0; i < 60 && shots.of("Cannon").empty(); ++i) frameWatching(shots, 0);
  ASSERT_EQ(shots.fired.size(), 1u) << "only the cannon that is not held fires";
  frames(2);  // the push acts over the next physics step
  GameObject* ball = nullptr;
  for (const auto& o : rt.sceneObjects())
    if (o->name() == "CannonBall" && !o->isTemplate()) ball = o.get();
  ASSERT_NE(ball, nullptr);
  // Only the sideways speed is compared, because gravity may change the other one meanwhile.
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, c.speedX, 0.01f);
  EXPECT_TRUE(cannon.GetComponent<AudioSource>()->isPlaying());
}

// With both flags set, left decides the push (-4) and right decides the barrel, which ends in the
// same state as for right alone.
INSTANTIATE_TEST_SUITE_P(Cannon, CannonAimTest,
                         ::testing::Values(AimCase{"Right", false, true, 4, "CannonDown2Up"},
                                           AimCase{"Left", true, false, -4, "CannonUp2Down"},
                                           AimCase{"BothFiresLeftButTurnsRight", true, true, -4, "CannonDown2Up"},
                                           AimCase{"NeitherLetsTheBallFall", false, false, 0, "CannonIdle"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
