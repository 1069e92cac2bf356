// Pins knocked through real contacts and trigger zones, counted out with the
// referee, faded, teleporting and hanging; and the circling carrier they ride.
#include <gtest/gtest.h>

#include <string>

#include "gadgets/circular_motion.h"
#include "gadgets/pins.h"
#include "match/game_manager_new.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Base for the pin tests. They use different scenes, so a test calls load itself, and gm is null
// until then. Red is the sign of a knocked pin, gm->noOfPins shows whether it was counted out, and
// bursts and sparks are counted by tag.
class PinsTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  PinsTest() : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void load(const std::string& scene) {
    rt.loadSceneNow(PINSLING_TEST_DATA "/game/scenes/" + scene + ".json");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
  }
  int count(const char* tag) { return static_cast<int>(rt.FindGameObjectsWithTag(tag).size()); }
  static bool red(GameObject& pin) { return pin.GetComponent<SpriteRenderer>()->color == Color::red(); }

  GameManagerNew* gm = nullptr;
};

// A rock's tag and speed, then whether the pin must be knocked and how many bursts that makes.
struct ContactCase {
  const char* name;
  const char* rockTag;
  float speed;  // of the rock; the pin's minForce is 4
  bool knocked;
  int bursts;
};

class PinsContactTest : public PinsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(PinsContactTest, KnocksByTheBallOrByForce) {
  const ContactCase& c = GetParam();
  load("pins_contact");
  GameObject& pin = *rt.Find("Pin");
  GameObject& rock = *rt.Find("Rock");
  rock.setTag(c.rockTag);
  rock.GetComponent<Rigidbody2D>()->setVelocity({c.speed, 0});
  frames(1);
  EXPECT_EQ(gm->noOfPins, 1);
  // 150 frames are 2.5 s, enough for the slowest rock at speed 1. In the case that must not knock,
  // the whole wait runs out.
  bool hit = until([&] { return red(pin); }, 150);
  EXPECT_EQ(hit, c.knocked);
  if (hit) {
    EXPECT_TRUE(pin.GetComponent<AudioSource>()->isPlaying()) << "the shatter sound";
  }
  // Half a second more, so that a late second knock would show in the bursts and in the pin count.
  frames(30);
  EXPECT_EQ(count("Burst"), c.bursts);
  EXPECT_EQ(gm->noOfPins, c.knocked ? 0 : 1) << "counted out once, however many knocks";
}

// The force rule includes its limit: 4 knocks and 3.99 does not. The ball knocks by its tag at
// speed 1, and at 4 it meets both rules, which gives two bursts but still one pin counted out.
INSTANTIATE_TEST_SUITE_P(
    Pins, PinsContactTest,
    ::testing::Values(ContactCase{"BallAtAnySpeed", "Player", 1.f, true, 1},
                      ContactCase{"BallHittingHardKnocksTwice", "Player", 4.f, true, 2},
                      ContactCase{"AnythingAtExactlyMinForce", "Untagged", 4.f, true, 1},
                      ContactCase{"AnythingJustBelowMinForce", "Untagged", 3.99f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinsTest, DownZoneKnocksSilently) {
  load("pins_down");
  GameObject& pin = *rt.Find("Pin");
  frames(1);
  EXPECT_EQ(gm->noOfPins, 1);
  // The zone knocks the pin as a contact does, red and counted out, but the checks below expect
  // neither burst nor sound.
  ASSERT_TRUE(until([&] { return red(pin); }, 120));
  frames(1);
  EXPECT_EQ(gm->noOfPins, 0);
  EXPECT_EQ(count("Burst"), 0);
  EXPECT_FALSE(pin.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(PinsTest, KnockedPinStaysRedForFadeAfterThenFadesOutIn83StepsAndIsRemoved) {
  load("pins_contact");
  frames(1);
  Ref<GameObject> pin(rt.Find("Pin"));
  // Held apart from the pin because the renderer goes when the pin is removed, and the loop below
  // must notice that.
  Ref<SpriteRenderer> look(pin->GetComponent<SpriteRenderer>());
  // Called directly, without a contact, so the frames are counted from a known moment.
  pin->GetComponent<Pins>()->ColorChange();
  int redFrames = 0;
  while (redFrames < 400) {
    frames(1);
    // Any fade step changes the colour, so the first frame that is not exactly red ends the count:
    // 3 s at 60 frames a second give 180. The limit of 400 keeps a pin that never fades from
    // hanging the test.
    if (!(look->color == Color::red())) break;
    ++redFrames;
  }
  EXPECT_EQ(redFrames, 180) << "fadeAfter is 3 s";
  EXPECT_EQ(gm->noOfPins, 0);
  // The frame that left red took the first step; one more step each frame.
  int steps = 1;
  Color last = look->color;
  while (pin && steps < 200) {
    frames(1);
    // Counts the frame that removes the pin too. Steps starts at 1, so 83 means 82 more frames,
    // and in the last of them there is no renderer left to check.
    ++steps;
    if (look) {
      EXPECT_LT(look->color.a, last.a) << "step " << steps;
      last = look->color;
    }
  }
  EXPECT_EQ(steps, 83);
  EXPECT_EQ(gm->noOfPins, 0);
}

TEST_F(PinsTest, TeleportingPinJumpsEveryIntervalUntilKnocked) {
  load("pins_teleport");
  GameObject& pin = *rt.Find("Pin");
  const Vec3 a{0, 0, 0}, b{3, 1, 0};
  auto at = [](GameObject& o, Vec3 p) { return Vec3::distance(o.transform().position(), p) < 1e-4f; };
  // 100 frames are 1.67 s, before the first jump at 2 s; the next 30 bring the clock to 2.17 s.
  frames(100);
  EXPECT_TRUE(at(pin, a));
  frames(30);  // past 2 s
  EXPECT_TRUE(at(pin, b));
  EXPECT_EQ(rt.log().count("Teleporting"), 1);
  auto sparks = rt.FindGameObjectsWithTag("Spark");
  // A jump leaves two sparks, the first at the place left and the second at the place reached. Two
  // jumps make the 4 counted at the end.
  ASSERT_EQ(sparks.size(), 2u);
  EXPECT_TRUE(at(*sparks[0], a));
  EXPECT_TRUE(at(*sparks[1], b));
  frames(120);  // past 4 s
  EXPECT_TRUE(at(pin, a));
  EXPECT_EQ(rt.log().count("Teleporting"), 2);

  pin.GetComponent<Pins>()->ColorChange();
  // The clock goes from 4.17 s to 7.5 s, past the jump at 6 s. A knocked pin takes 180 red frames
  // and then its fade, so after 200 frames it still exists and the reference holds.
  frames(200);  // past the jump that was due at 6 s
  EXPECT_TRUE(at(pin, a));
  EXPECT_EQ(rt.log().count("Teleporting"), 2);
  EXPECT_EQ(count("Spark"), 4);
}

// The three flags set on the pin, then what the knock must undo in the pin, its holder and the
// carrier.
struct HangingCase {
  const char* name;
  bool hinged, chained, movingPlatform;
  bool detached;      // no longer a child of its holder
  bool hingeRemoved;  // the pin's own hinge joint
  bool holderBroken;  // the holder's second child and fixed joint removed
  bool carrierStops;  // the circling carrier's CircularMotion removed
};

class PinsHangingTest : public PinsTest, public ::testing::WithParamInterface<HangingCase> {};

TEST_P(PinsHangingTest, KnockedByTheBall) {
  const HangingCase& c = GetParam();
  load("pins_hanging");
  GameObject& holder = *rt.Find("Rig")->findChild("Carrier/Holder");
  Ref<GameObject> rope(holder.findChild("Rope"));
  GameObject& pin = *holder.findChild("Pin");
  Pins& pins = *pin.GetComponent<Pins>();
  // The flags are written before the first frame runs, over whatever the scene gave them.
  pins.hinged = c.hinged;
  pins.chained = c.chained;
  pins.movingPlatform = c.movingPlatform;
  frames(10);
  GameObject& rock = *rt.Find("Rock");
  // The carrier has been circling for ten frames, so the rock is placed relative to where the pin
  // is now, 0.8 to its left.
  rock.transform().setPosition(pin.transform().position() + Vec3{-0.8f, 0, 0});
  rock.GetComponent<Rigidbody2D>()->setVelocity({6, 0});
  Vec3 before = pin.transform().position();
  for (int i = 0; i < 60 && !red(pin); ++i) {
    // Taken before each step, so at the end it is the place one frame before the pin turned red.
    // Leaving its parent must not make the pin jump.
    before = pin.transform().position();
    frames(1);
  }
  ASSERT_TRUE(red(pin));
  EXPECT_LT(Vec3::distance(pin.transform().position(), before), 0.3f) << "the pin keeps its place in the world";
  frames(1);
  EXPECT_EQ(gm->noOfPins, 0);
  EXPECT_EQ(pin.parent() == nullptr, c.detached);
  EXPECT_EQ(pin.GetComponent<HingeJoint2D>() == nullptr, c.hingeRemoved);
  EXPECT_EQ(!rope, c.holderBroken);
  EXPECT_EQ(holder.GetComponent<FixedJoint2D>() == nullptr, c.holderBroken);
  GameObject& carrier = *rt.Find("Rig")->findChild("Carrier");
  EXPECT_EQ(carrier.GetComponent<CircularMotion>() == nullptr, c.carrierStops);
  Vec3 carrierAt = carrier.transform().localPosition();
  frames(10);
  // Exact equality is meant: a stopped carrier does not move at all, and one still circling has
  // moved within ten frames.
  EXPECT_EQ(carrier.transform().localPosition() == carrierAt, c.carrierStops);
}

// A hinged pin undoes everything listed, a chained one loses only its own hinge, and one riding a
// platform only leaves its holder.
INSTANTIATE_TEST_SUITE_P(Pins, PinsHangingTest,
                         ::testing::Values(HangingCase{"Hinged", true, false, false, true, true, true, true},
                                           HangingCase{"Chained", false, true, false, false, true, false, false},
                                           HangingCase{"RidingAPlatform", false, false, true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinsTest, CircularMotionTravelsItsEllipseAroundTheParent) {
  GameObject& centre = rt.createObject("Centre");
  centre.transform().setPosition({5, 5, 0});
  GameObject& rider = rt.createObject("Rider", &centre);
  auto* motion = rider.AddComponent<CircularMotion>();
  // The angle is speed times time, from 0 at the right-hand end. After 30 frames it is a quarter
  // turn, so the rider is at (5 + 2 * 0, 5 + 1 * 1) = (5, 6); after 60 it is at (3, 5), and after
  // 120 it is back at (7, 5).
  motion->speed = 3.14159265f;  // half a turn a second
  motion->width = 2;
  motion->height = 1;
  auto near = [&](Vec3 want) { return Vec3::distance(rider.transform().position(), want) < 1e-3f; };
  frames(30);
  EXPECT_TRUE(near({5, 6, 0}));
  frames(30);
  EXPECT_TRUE(near({3, 5, 0}));
  frames(60);
  EXPECT_TRUE(near({7, 5, 0}));
}

}  // namespace
}  // namespace ps
