// The slingshot ball and its trajectory preview, played through the pointer
// on a small level: a sling at the origin, a wall to the right that stops
// shots, and a play area, a laser and a magnet that the tests switch on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/player_controller1_new.h"
#include "match/trajectory_new2.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/physics2d/world.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Counts the physics steps its ball spends touching magnets.
class MagnetStays : public Behaviour {
 public:
  static constexpr const char* kName = "MagnetStays";
  static void describe(Fields<MagnetStays>&) {}
  int* sink = nullptr;  // not copied into the next ball
  void OnCollisionStay2D(const Collision2D& c) override {
    if (sink && c.collider && c.collider->gameObject().CompareTag("Magnet")) ++*sink;
  }
};

class SlingshotTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SlingshotTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/game/scenes/sling.json");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
    frames(1);
  }

  // Grabs the ball on the sling, pulls to `pointer` and lets go.
  void shoot(Vec2 pointer) {
    press(ball().transform().position().xy());
    dragTo(pointer, kPullFrames);
    release(pointer);
  }

  GameObject& ball() { return *rt.FindWithTag("Player"); }
  Rigidbody2D& body() { return *ball().GetComponent<Rigidbody2D>(); }
  std::vector<GameObject*> dots() { return rt.FindGameObjectsWithTag("Dot"); }
  static bool shown(GameObject* dot) { return dot->GetComponent<SpriteRenderer>()->enabled(); }
  static bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return Vec2::distance(a, b) < tolerance; }

  static constexpr int kPullFrames = 6;
  GameManagerNew* gm = nullptr;
  // A level shot that the wall stops while it is falling: it slows down once,
  // when it comes to rest at the wall's foot.
  static constexpr Vec2 kToTheWall{-1.f, 0.f};
};

struct DragCase {
  const char* name;
  Vec2 pointer;
  Vec2 ball;  // the sling's centre is the origin and maxStretch is 1.5
};

class SlingshotDragTest : public SlingshotTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SlingshotDragTest, HoldsTheBallWithinMaxStretchAndStretchesTheBands) {
  const DragCase& c = GetParam();
  press({0, 0});
  dragTo(c.pointer, 10);
  EXPECT_TRUE(near(body().position(), c.ball)) << body().position().x << ", " << body().position().y;
  GameObject& pouch = *rt.Find("Sling")->findChild("Patch");
  EXPECT_TRUE(near(pouch.transform().position().xy(), c.ball, 0.01f)) << "the pouch follows the ball";
  auto& band = *rt.Find("Sling")->findChild("BandBack")->GetComponent<LineRenderer>();
  ASSERT_EQ(band.positionCount(), 2);
  EXPECT_TRUE(near(band.GetPosition(0).xy(), {-0.3f, 0}));
  EXPECT_TRUE(near(band.GetPosition(1).xy(), pouch.transform().position().xy()));
  EXPECT_FLOAT_EQ(band.startWidth, 0.12f);
  EXPECT_FLOAT_EQ(band.endWidth, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(Slingshot, SlingshotDragTest,
                         ::testing::Values(DragCase{"InsideTheCircle", {-0.6f, -0.8f}, {-0.6f, -0.8f}},
                                           DragCase{"FarAway", {-3.f, -4.f}, {-0.9f, -1.2f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlingshotTest, ShortPullSpringsBackWithoutAShot) {
  GameObject& b = ball();
  press({0, 0});
  dragTo({-0.4f, -0.3f}, kPullFrames);  // 0.5 from the centre; minStretch is 0.7
  release({-0.4f, -0.3f});
  frames(240);
  EXPECT_TRUE(near(body().position(), {0, 0}, 0.05f)) << "back on the sling";
  EXPECT_EQ(&ball(), &b);
  EXPECT_EQ(b.layer(), 0) << "can be grabbed again";
  EXPECT_EQ(gm->noOfBalls, 3);
  EXPECT_FALSE(rt.log().contains("BallsDeducting"));
  auto fresh = dots();
  EXPECT_EQ(fresh.size(), 10u);
  for (GameObject* d : fresh) EXPECT_FALSE(shown(d));
}

TEST_F(SlingshotTest, BallFallingBackIntoThePouchIsAFreeBall) {
  GameObject& b = ball();
  shoot({0, -1});  // straight up; it comes straight down into the pouch
  ASSERT_TRUE(until([&] { return rt.log().contains("FreeBall"); }, 400));
  EXPECT_TRUE(near(b.transform().position().xy(), {0, 0}, 1e-4f)) << "put back on the sling";
  EXPECT_EQ(b.layer(), 0);
  EXPECT_EQ(gm->noOfBalls, 3);
  EXPECT_TRUE(b.GetComponent<SpringJoint2D>()->enabled());
  EXPECT_FALSE(b.GetComponent<TrailRenderer>()->emitting);
  EXPECT_EQ(dots().size(), 10u) << "fresh dots for the next pull";
  EXPECT_NE(rt.Find("FreeBall"), nullptr);
  frames(65);
  EXPECT_NE(rt.Find("FreeBall"), nullptr);
  frames(1);
  EXPECT_EQ(rt.Find("FreeBall"), nullptr) << "the prompt shows for 1.1 s";
  frames(300);
  EXPECT_EQ(gm->noOfBalls, 3) << "a free ball is never counted off";
  EXPECT_FALSE(rt.log().contains("BallsDeducting"));

  shoot(kToTheWall);
  ASSERT_TRUE(until([&] { return gm->noOfBalls == 2; }, 600)) << "the ball shoots again and counts";
}

// The shot that went back into the pouch did pass minStretch; a tap on the
// ball put back on the sling is a new pull that did not.
TEST_F(SlingshotTest, TapAfterAFreeBallNeitherLaunchesNorCountsIt) {
  GameObject& b = ball();
  shoot({0, -1});
  ASSERT_TRUE(until([&] { return rt.log().contains("FreeBall"); }, 400));
  frames(120);
  const Vec2 rest = body().position();  // sagging under the gravity the shot gave it
  quickTap(rest);
  EXPECT_LT(body().velocity().magnitude(), 0.5f) << "no impulse";
  frames(300);
  EXPECT_TRUE(near(body().position(), rest, 0.02f)) << "still on the sling";
  EXPECT_EQ(b.layer(), 0);
  EXPECT_EQ(gm->noOfBalls, 3);
  EXPECT_EQ(rt.log().count("FreeBall"), 1);
  EXPECT_FALSE(rt.log().contains("BallsDeducting"));
}

struct OutCase {
  const char* name;
  const char* switchOn;
  const char* switchOff;
  int magnetSteps;
};

class SlingshotOutOfPlayTest : public SlingshotTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(SlingshotOutOfPlayTest, CountsTheBallOffAtOnce) {
  const OutCase& c = GetParam();
  for (const auto& o : rt.sceneObjects()) {
    if (o->name() == c.switchOn) o->SetActive(true);
    if (c.switchOff && o->name() == c.switchOff) o->SetActive(false);
  }
  frames(1);
  int stays = 0;
  ball().AddComponent<MagnetStays>()->sink = &stays;
  Ref<GameObject> first(&ball());
  press({0, 0});
  dragTo(kToTheWall, kPullFrames);
  EXPECT_FALSE(rt.log().contains(c.name)) << "a ball held on the sling is still in play";
  release(kToTheWall);
  for (int i = 0; i < 600 && !rt.log().contains(c.name); ++i) {
    frames(1);
    EXPECT_EQ(rt.log().contains("Magnet"), stays >= 70) << "after " << stays << " steps on a magnet";
  }
  ASSERT_TRUE(rt.log().contains(c.name));
  EXPECT_EQ(stays, c.magnetSteps);
  EXPECT_EQ(gm->noOfBalls, 2) << "no ballCheckDelay wait";
  EXPECT_EQ(rt.log().count("BallsDeducting"), 1);
  frames(1);
  EXPECT_FALSE(first);
  GameObject& next = ball();
  EXPECT_TRUE(near(next.transform().position().xy(), {0, 0}, 0.05f));
  EXPECT_EQ(next.layer(), 0);
  frames(300);
  EXPECT_EQ(gm->noOfBalls, 2) << "counted off once";
}

// The play area ("Outside") is left by flying past the missing wall.
INSTANTIATE_TEST_SUITE_P(Slingshot, SlingshotOutOfPlayTest,
                         ::testing::Values(OutCase{"Laser", "Laser", nullptr, 0},
                                           OutCase{"Outside", "Area", "Wall", 0},
                                           OutCase{"Magnet", "Magnet", nullptr, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlingshotTest, ThreeBallsAreCountedOffAfterComingToRestThenNoBallIsLeft) {
  // The wall stands beyond what this screen shows: out of sight for good only
  // after the shot would have ended anyway (each next ball is its clone).
  ball().GetComponent<PlayerController1New>()->outOfViewTime = 60.f;
  for (int shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    Ref<GameObject> shotBall(&ball());
    shoot(kToTheWall);
    // Frames since the ball last slowed below minVelocity (0.5), as its own
    // per-frame step sees the speed.
    int slowFor = -1;
    float lastSpeed = body().velocity().magnitude();
    const int before = gm->noOfBalls;
    for (int i = 0; i < 900; ++i) {
      frames(1);
      if (slowFor >= 0) ++slowFor;
      if (gm->noOfBalls != before) break;
      float s = shotBall->GetComponent<Rigidbody2D>()->velocity().magnitude();
      if (s > 0.5f)
        slowFor = -1;
      else if (s < 0.5f && lastSpeed > 0.5f)
        slowFor = 0;
      lastSpeed = s;
    }
    ASSERT_EQ(gm->noOfBalls, before - 1);
    EXPECT_EQ(slowFor, 120) << "counted off ballCheckDelay (2 s) after it came to rest";
    if (shot < 3) {
      EXPECT_EQ(rt.log().count("BallsDeducting"), shot);
      frames(1);
      EXPECT_FALSE(shotBall);
      GameObject& next = ball();
      EXPECT_EQ(next.layer(), 0);
      EXPECT_TRUE(next.GetComponent<SpringJoint2D>()->enabled());
      EXPECT_FALSE(next.GetComponent<TrailRenderer>()->emitting);
      EXPECT_TRUE(near(next.transform().position().xy(), {0, 0}, 0.01f)) << "made on the sling";
    }
  }
  EXPECT_EQ(gm->noOfBalls, 0);
  EXPECT_EQ(rt.log().count("BallOver"), 1);
  EXPECT_EQ(rt.log().count("BallsDeducting"), 2);
  EXPECT_FALSE(rt.log().contains("FreeBall")) << "a new ball in the pouch was never shot";
  Ref<GameObject> last(rt.FindWithTag("Player"));
  frames(59);
  EXPECT_TRUE(last);
  frames(1);
  EXPECT_FALSE(last) << "the last ball goes 1 s after it is counted off";
  EXPECT_EQ(rt.FindWithTag("Player"), nullptr) << "no ball after the last";
}

struct PullCase {
  const char* name;
  Vec2 pointer;
  Vec2 velocity;  // power 15, mass 1
};

class SlingshotLaunchTest : public SlingshotTest, public ::testing::WithParamInterface<PullCase> {};

// The impulse only moves a dynamic body, so this also holds the slingshot's
// release (which makes the body dynamic) to running before the preview's.
TEST_P(SlingshotLaunchTest, ImpulseIsThePullClampedToTheMaxStretchOfThePreview) {
  const PullCase& c = GetParam();
  press({0, 0});
  dragTo(c.pointer, kPullFrames);
  release(c.pointer);
  EXPECT_TRUE(near(body().velocity(), c.velocity)) << body().velocity().x << ", " << body().velocity().y;
  EXPECT_EQ(body().gravityScale, 1.f);
  EXPECT_EQ(ball().layer(), 2) << "a ball in flight cannot be grabbed";
  frames(1);
  EXPECT_TRUE(dots().empty()) << "the dots go with the shot";
}

INSTANTIATE_TEST_SUITE_P(Slingshot, SlingshotLaunchTest,
                         ::testing::Values(PullCase{"TwoUnits", {-2.f, 0}, {30.f, 0}},
                                           PullCase{"FiveUnitsClampedToThree", {-5.f, 0}, {45.f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames of 1/60 s and physics steps of 0.02 s: one frame in six runs no
// step, and a release in that frame must launch like any other. The drag's
// last move of the kinematic ball is then still waiting for a step when the
// ball turns dynamic and takes its impulse; that step must not carry out the
// move and stop the ball.
class SlingshotReleasePhaseTest : public SlingshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(SlingshotReleasePhaseTest, LaunchesWhicheverFrameTheReleaseFallsIn) {
  frames(GetParam());
  shoot(kToTheWall);  // the pull (1, 0) launches at (15, 0)
  frames(2);
  EXPECT_GT(body().velocity().x, 14.f) << "the ball fell from the pull point";
}

INSTANTIATE_TEST_SUITE_P(Slingshot, SlingshotReleasePhaseTest, ::testing::Range(0, 6),
                         [](const auto& info) { return "AfterFrames" + std::to_string(info.param); });

TEST_F(SlingshotTest, DotsFollowThePredictedPathFromTheDraggedBall) {
  for (GameObject* d : dots()) EXPECT_FALSE(shown(d));
  // The dots' turn reads the 3D gravity setting, their drop the 2D gravity.
  Physics2D::of(rt)->gravity3d = {0, -20, 0};
  const float g2 = Physics2D::of(rt)->gravity().magnitude();
  press({0, 0});
  dragTo({-1, -1}, kPullFrames);  // the pull (1, 1) launches at (15, 15)
  const Vec2 s = body().position();
  ASSERT_TRUE(near(s, {-1, -1}));
  auto all = dots();
  ASSERT_EQ(all.size(), 10u);
  for (int k : {0, 9}) {
    SCOPED_TRACE("dot " + std::to_string(k));
    GameObject* d = all[static_cast<std::size_t>(k)];
    const float t = 0.01f * static_cast<float>(k + 1);
    EXPECT_TRUE(shown(d));
    Vec3 at = d->transform().position();
    EXPECT_NEAR(at.x, s.x + 15 * t, 1e-4);
    EXPECT_NEAR(at.y, s.y + 15 * t - 0.5f * g2 * t * t, 1e-4);
    EXPECT_NEAR(at.z, 2, 1e-5);
    EXPECT_NEAR(d->transform().angle(), std::atan2(15 - 20 * t, 15.f) * kRadToDeg, 1e-2);
  }
}

}  // namespace
}  // namespace ps
