// Magnets and bubbles catching the ball of a real slingshot: a sling at the
// origin, a magnet above it and two bubbles to the right (the shipped
// templates), played through real trigger zones, contacts and taps.
#include <gtest/gtest.h>

#include <string>

#include "gadgets/bubble.h"
#include "match/game_manager_new.h"
#include "match/player_controller1_new.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Scene and helpers shared by the tests below. SetUp loads the scene afresh and steps one frame; a
// test then moves the ball with fly or catchInTheFirstBubble and reads the outcome from the
// objects. The ball is looked up again on each call because a lost ball is replaced by another
// object, while the bubbles are held as Refs, which turn false once their object is destroyed.
class MagnetBubbleTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  MagnetBubbleTest()
      : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/catchers.json");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
    bubble1 = rt.Find("Bubble 1");
    bubble2 = rt.Find("Bubble 2");
    frames(1);
  }
  // Dereferences the lookup, so a tagged ball must exist. A reference kept across the end of a
  // shot would name the old ball.
  GameObject& ball() { return *rt.FindWithTag("Player"); }
  Rigidbody2D& body() { return *ball().GetComponent<Rigidbody2D>(); }
  PlayerController1New& player() { return *ball().GetComponent<PlayerController1New>(); }
  float radius() { return ball().GetComponent<CircleCollider2D>()->radius; }
  Vec2 at(const GameObject& o) { return o.transform().position().xy(); }
  // Sets only place and velocity; gravityScale and the inBubble state stay as they were.
  void fly(Vec2 from, Vec2 velocity) {
    ball().transform().setPosition(Vec3(from));
    body().setVelocity(velocity);
  }
  // Flies the ball at (6, -4) into the first bubble and steps until it is caught.
  void catchInTheFirstBubble() {
    // Starts 1.5 units back along the line of flight. With the bubble at (3, 0) that is about
    // (1.75, 0.83), and at a speed of about 7.2 the ball needs roughly 0.2 s to reach the middle,
    // well inside the 60 frames.
    fly(at(*bubble1) - Vec2{6, -4}.normalized() * 1.5f, {6, -4});
    ASSERT_TRUE(until([&] { return player().inBubble; }, 60)) << "never caught";
  }
  // Gives the first object of that name in scene order, or nullptr. The pointer is borrowed from
  // the scene, so wrap it in a Ref if the object may be destroyed.
  GameObject* named(const char* name) {
    for (const auto& o : rt.sceneObjects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  static bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return Vec2::distance(a, b) < tolerance; }

  GameManagerNew* gm = nullptr;
  Ref<GameObject> bubble1, bubble2;
};

TEST_F(MagnetBubbleTest, MagnetHoldsTheBallUntilItsShotIsOver) {
  named("Magnet")->SetActive(true);
  // Follows this one ball: after the loss ball() already finds its successor, so only the Ref can
  // show that the old one is gone.
  Ref<GameObject> shot(&ball());
  body().gravityScale = 1;
  // Against gravity alone a speed of 6 climbs 36 / (2 * 9.81), about 1.83 units. The 2.3 asked for
  // below is therefore out of reach without the magnet's pull.
  body().setVelocity({0, 6});  // rises to the field, short of the magnet
  float lastY = 0;
  ASSERT_TRUE(until(
      [&] {
        // Runs before the log is read, and only while the ball exists, so lastY ends as the last
        // height seen before the ball was removed.
        if (shot) lastY = at(*shot).y;
        return rt.log().contains("Magnet");
      },
      600))
      << "never caught";
  EXPECT_GT(lastY, 2.3f) << "held up against the magnet, against gravity";
  EXPECT_EQ(gm->noOfBalls, 2) << "counted off at once";
  EXPECT_EQ(rt.log().count("BallsDeducting"), 1);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(near(at(ball()), {0, 0}, 0.01f)) << "the next ball is on the sling";
}

// The ball crosses the magnet's zone below the magnet with the pull switched
// off, and comes straight back while the second emitter still sparks.
TEST_F(MagnetBubbleTest, MagnetLightsWhileTheBallIsNearAndSparksOncePerVisit) {
  GameObject& magnet = *named("Magnet");
  magnet.SetActive(true);
  GameObject& zone = *magnet.findChild("Field");
  zone.GetComponent<PointEffector2D>()->setEnabled(false);
  auto& look = *magnet.GetComponent<SpriteRenderer>();
  auto& first = *zone.findChild("SparkLeft")->GetComponent<ParticleSystem>();
  auto& second = *zone.findChild("SparkRight")->GetComponent<ParticleSystem>();
  // A copy of the unlit sprite, taken before the ball comes near; the later checks compare against
  // it to tell lit from unlit.
  const Sprite off = look.sprite;
  frames(1);
  EXPECT_FALSE(first.isPlaying() || second.isPlaying()) << "quiet until the ball comes";

  fly({-3, 2}, {10, 0});
  ASSERT_TRUE(until([&] { return !(look.sprite == off); }, 60));
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying()) << "the second follows";
  // 13 frames at 60 a second are 0.217 s, just past the 0.2 s delay.
  EXPECT_TRUE(until([&] { return second.isPlaying(); }, 13)) << "within 0.2 s";

  ASSERT_TRUE(until([&] { return look.sprite == off; }, 60)) << "off again once the ball has left";
  EXPECT_TRUE(second.isPlaying()) << "leaving does not stop the sparks";
  // Counted while the second emitter still plays. Particles may die during the way back, so the
  // later check is an upper bound; a new burst would push the number above it.
  const std::size_t sparks = second.particles().size();
  fly({3, 2}, {-10, 0});
  ASSERT_TRUE(until([&] { return !(look.sprite == off); }, 60));
  frames(13);
  EXPECT_LE(second.particles().size(), sparks) << "no second burst while the first still plays";
}

TEST_F(MagnetBubbleTest, BubbleHalvesTheSpeedTakesTheBallAlongAtItsSizeAndLiftsIt) {
  catchInTheFirstBubble();
  EXPECT_TRUE(near(body().velocity(), {3, -2})) << body().velocity().x << ", " << body().velocity().y;
  EXPECT_TRUE(near(at(ball()), {3, 0}, 1e-4f)) << "moved to the bubble's middle";
  EXPECT_EQ(bubble1->parent(), &ball());
  EXPECT_FLOAT_EQ(radius(), 0.5f) << "touches things at the bubble's size";
  // The ball's own radius, kept by the bubble so that bursting can give it back.
  EXPECT_FLOAT_EQ(bubble1->GetComponent<Bubble>()->initialSize, 0.25f);
  EXPECT_FLOAT_EQ(body().gravityScale, -0.5f);
  EXPECT_TRUE(bubble1->GetComponent<AudioSource>()->isPlaying());

  // After one second from (3, 0) the ball is near (6, 0.45). Its vertical speed is -2 + 0.5 *
  // 9.81, about 2.9, and a second catch would have cut the 3 across to 1.5.
  frames(60);  // through the second bubble, which lies on the way
  EXPECT_EQ(bubble2->parent(), nullptr) << "a ball in a bubble is not caught again";
  EXPECT_FALSE(bubble2->GetComponent<Bubble>()->otherRb);
  EXPECT_FLOAT_EQ(radius(), 0.5f);
  EXPECT_NEAR(body().velocity().x, 3.f, 1e-3f) << "not halved again";
  EXPECT_NEAR(body().velocity().y, -2.f + 0.5f * 9.81f, 0.05f) << "rising at half of gravity";
  EXPECT_TRUE(near(at(*bubble1), at(ball()), 1e-4f)) << "the bubble goes along";
}

TEST_F(MagnetBubbleTest, TapBurstsTheBubbleAndGivesTheBallItsSizeAndGravityBack) {
  catchInTheFirstBubble();
  frames(10);
  // The bubble has been travelling with the ball for ten frames, so the tap must aim at where it
  // is now.
  quickTap(at(*bubble1));
  EXPECT_FALSE(bubble1) << "burst";
  EXPECT_FALSE(player().inBubble);
  EXPECT_FLOAT_EQ(radius(), 0.25f);
  EXPECT_FLOAT_EQ(body().gravityScale, 1.f);
  // Held as a Ref because the last check waits for this object to be destroyed.
  Ref<GameObject> sound(named("Audio"));
  ASSERT_TRUE(sound);
  auto* source = sound->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip.asset->name, "bubble_pop.wav");
  EXPECT_NE(named("BubblePop"), nullptr);
  // Half a second at full gravity takes about 4.9 off the vertical speed, so a drop of more than 4
  // shows that the bubble's lift is gone.
  const float vy = body().velocity().y;
  frames(30);
  EXPECT_LT(body().velocity().y, vy - 4.f) << "falls with gravity";
  frames(1);
  EXPECT_FALSE(sound) << "the sound's object goes when the clip is over";
}

TEST_F(MagnetBubbleTest, TapOnAnEmptyBubbleLeavesItBe) {
  quickTap(at(*bubble2));
  frames(1);
  EXPECT_TRUE(bubble2);
  EXPECT_EQ(named("Audio"), nullptr);
}

// A ball in a bubble lost to a laser: the laser takes one ball, and the next
// ball, a copy of the last, is not put on the sling in a bubble.
TEST_F(MagnetBubbleTest, NextBallAfterABallLostInABubbleIsFree) {
  catchInTheFirstBubble();
  GameObject& laser = *named("Laser");
  // Placed on the ball before it is switched on, so the laser meets ball and bubble at the same
  // moment.
  laser.transform().setPosition(ball().transform().position());
  laser.SetActive(true);
  ASSERT_TRUE(play.untilLog("Laser", 10));
  EXPECT_EQ(gm->noOfBalls, 2) << "the ball and the bubble it carries meet the laser together: one loss";
  frames(1);
  ASSERT_EQ(rt.FindGameObjectsWithTag("Player").size(), 1u) << "one next ball";
  GameObject& next = ball();
  EXPECT_TRUE(near(at(next), {0, 0}, 0.05f));
  EXPECT_FALSE(player().inBubble);
  EXPECT_FLOAT_EQ(radius(), 0.25f);
  EXPECT_FLOAT_EQ(body().gravityScale, 1.f);
  // One more frame before looking for a bubble on the new ball, so that one attached or removed
  // late would show.
  frames(1);
  EXPECT_EQ(next.GetComponentInChildren<Bubble>(), nullptr);
  EXPECT_EQ(rt.FindGameObjectsWithTag("Bubble").size(), 1u) << "only the untouched bubble is left";
  EXPECT_EQ(named("Audio"), nullptr) << "no burst";
}

}  // namespace
}  // namespace ps
