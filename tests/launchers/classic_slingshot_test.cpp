// The older slingshot and its aiming line, played through the pointer on a
// small level whose sling stands off the world's origin (see
// tests/data/launchers/scenes/classic_sling.json).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "launchers/player_controller.h"
#include "match/game_manager_new.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// The tests play whole pulls with press, dragTo and release at world points, then step frames
// until the log or a change of ball tells how the shot ended. The outcome is read from body
// positions, the referee's noOfBalls and the runtime log. ball() ties the tests together: it finds
// whichever ball holds a PlayerController at that moment, and this changes when a ball is spent.
// Expected positions are measured from kCentre, where the ball rests on the sling.
constexpr Vec2 kCentre{-2.f, -1.f};
// Pulls that send the ball left at the bouncy wall (it comes back through the
// pouch), up at the ceiling (it stops there) and right out of the "Down" zone.
constexpr Vec2 kPullToTheWall{-0.5f, -1.f};
// A shot flies opposite to its pull: this pointer is 1.5 straight below kCentre, so the ball goes
// straight up. All three pulls are 1.5 long, the radius the ball is held within.
constexpr Vec2 kPullToTheCeiling{-2.f, -2.5f};
constexpr Vec2 kPullOutOfPlay{-3.5f, -1.f};

class ClassicSlingshotTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  ClassicSlingshotTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  // gm points into the loaded scene, so it is looked up after the load. One frame then runs before
  // any test presses.
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/launchers/scenes/classic_sling.json");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
    frames(1);
  }

  // The press lands on the ball's present position, not on kCentre, so the last ball can also be
  // shot from where it came to lie.
  void shoot(Vec2 pointer) {
    press(ball()->transform().position().xy());
    dragTo(pointer, kPullFrames);
    release(pointer);
  }

  // The ball on the sling: the one that still has its controller.
  GameObject* ball() {
    // Spent balls keep the "Player" tag, so the tag alone would also return those lying about. The
    // controller tells the ball in play from them.
    for (GameObject* b : rt.FindGameObjectsWithTag("Player"))
      if (b->GetComponent<PlayerController>()) return b;
    return nullptr;
  }
  std::vector<LineRenderer*> shownAimingLines() {
    std::vector<LineRenderer*> out;
    // The sling's band is a LineRenderer as well, hence the pick by object name.
    for (LineRenderer* l : rt.liveComponents<LineRenderer>())
      if (l->gameObject().name() == "Trajectory") out.push_back(l);
    return out;
  }
  static bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return Vec2::distance(a, b) < tolerance; }

  static constexpr int kPullFrames = 6;
  GameManagerNew* gm = nullptr;
};

// `ball` is where the body must be held while the pointer is at `pointer`; the two differ once the
// pull is longer than the circle allows.
struct DragCase {
  const char* name;
  Vec2 pointer;
  Vec2 ball;
  bool launches;
};

class ClassicSlingshotDragTest : public ClassicSlingshotTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ClassicSlingshotDragTest, HoldsTheBallInTheCircleAndLaunchesOnlyPastMinStretch) {
  const DragCase& c = GetParam();
  GameObject* b = ball();
  press(kCentre);
  dragTo(c.pointer, 10);
  auto* body = b->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(near(body->position(), c.ball)) << body->position().x << ", " << body->position().y;
  GameObject& pouch = *rt.Find("Sling")->findChild("Patch");
  auto& band = *rt.Find("Sling")->findChild("BandFront")->GetComponent<LineRenderer>();
  ASSERT_EQ(band.positionCount(), 2);
  // The band's first end is fixed 0.3 to the right of kCentre; the second follows the pouch and
  // gets a looser tolerance.
  EXPECT_TRUE(near(band.GetPosition(0).xy(), {-1.7f, -1.f}));
  EXPECT_TRUE(near(band.GetPosition(1).xy(), pouch.transform().position().xy(), 0.02f)) << "the band ends at the pouch";
  release(c.pointer);
  frames(600);
  EXPECT_EQ(rt.log().contains("Released"), c.launches);
  // Only a ball that was not launched is sure to be there after 600 frames, so `body` is read
  // again only in this branch.
  if (!c.launches) {
    EXPECT_EQ(ball(), b);
    EXPECT_TRUE(near(body->position(), kCentre, 0.05f)) << "swung back onto the sling";
    EXPECT_EQ(gm->noOfBalls, 3);
  }
}

// The pulls are 0.5, 0.75 and 5 long, so the least stretch that launches lies between the first
// two. FarAway is cut to 1.5: its offset (-3, -4) times 0.3 is (-0.9, -1.2), which puts the ball
// at (-2.9, -2.2).
INSTANTIATE_TEST_SUITE_P(
    Classic, ClassicSlingshotDragTest,
    ::testing::Values(DragCase{"ShortPull", {-2.4f, -1.3f}, {-2.4f, -1.3f}, false},
                      DragCase{"JustPastMinStretch", {-2.f, -1.75f}, {-2.f, -1.75f}, true},
                      DragCase{"FarAway", {-5.f, -5.f}, {-2.9f, -2.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassicSlingshotTest, ThreeShotsCountTwoBallsOffAndTheLastStaysToBeShotAgain) {
  for (int shot = 1; shot <= 3; ++shot) {
    GameObject* b = ball();
    ASSERT_NE(b, nullptr) << "shot " << shot;
    EXPECT_TRUE(near(b->transform().position().xy(), kCentre, 0.05f)) << "shot " << shot << " starts on the sling";
    shoot(kPullToTheCeiling);
    // The first two shots end when another ball takes over the controller. The third has no
    // successor, so ball() stays `b` and only "BallOver" ends the wait.
    ASSERT_TRUE(until([&] { return ball() != b || rt.log().contains("BallOver"); }, 600)) << "shot " << shot;
    // The count goes 2, 1 and then stays at 1, as the last ball is not taken off.
    EXPECT_EQ(gm->noOfBalls, shot < 3 ? 3 - shot : 1) << "shot " << shot;
    frames(1);
  }
  EXPECT_EQ(rt.log().count("ThisMethodWorks"), 2);
  EXPECT_EQ(rt.log().count("BallOver"), 1);
  // The spent balls lie where they stopped, plain bodies; the last keeps its controller.
  EXPECT_EQ(rt.FindGameObjectsWithTag("Player").size(), 3u);
  GameObject* last = ball();
  ASSERT_NE(last, nullptr);
  shoot(kPullToTheCeiling);
  frames(30);
  EXPECT_EQ(rt.log().count("Released"), 4) << "the last ball is shot again from where it lay";
  EXPECT_EQ(gm->noOfBalls, 1);
}

TEST_F(ClassicSlingshotTest, ABallLeavingTheDownZoneIsDestroyedAndTheNextPutOnTheSling) {
  GameObject* b = ball();
  // The Ref turns false once the object is destroyed; the raw pointer could not be tested for
  // that.
  Ref<GameObject> spent = b;
  shoot(kPullOutOfPlay);
  ASSERT_TRUE(until([&] { return !spent; }, 600)) << "destroyed once out of play";
  EXPECT_EQ(gm->noOfBalls, 2);
  ASSERT_NE(ball(), nullptr);
  EXPECT_TRUE(near(ball()->transform().position().xy(), kCentre, 0.05f));
}

TEST_F(ClassicSlingshotTest, AShotBackThroughThePouchIsAFreeBall) {
  GameObject* b = ball();
  shoot(kPullToTheWall);
  ASSERT_TRUE(until([&] { return rt.log().contains("FreeBall"); }, 600));
  // "FreeBall" is logged while the ball still moves, so it gets 300 frames to settle on the sling.
  frames(300);
  EXPECT_EQ(ball(), b);
  EXPECT_TRUE(near(b->transform().position().xy(), kCentre, 0.1f)) << "back on the sling";
  EXPECT_EQ(gm->noOfBalls, 3);
  EXPECT_FALSE(rt.log().contains("ThisMethodWorks"));
}

TEST_F(ClassicSlingshotTest, AimingLineRunsFromTheBallToThePointerMirroredThroughTheSling) {
  EXPECT_TRUE(shownAimingLines().empty());
  // Held anywhere, not only on the ball.
  press({1.f, 2.f});
  dragTo({1.5f, 2.5f}, 2);
  auto lines = shownAimingLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(near(lines[0]->GetPosition(0).xy(), kCentre, 0.01f));
  // The far end is the pointer mirrored through kCentre: (-4, -2) minus (1.5, 2.5) gives (-5.5,
  // -4.5).
  EXPECT_TRUE(near(lines[0]->GetPosition(1).xy(), kCentre * 2.f - Vec2{1.5f, 2.5f}, 0.01f));
  release({1.5f, 2.5f});
  EXPECT_TRUE(shownAimingLines().empty());
}

TEST_F(ClassicSlingshotTest, OnlyTheBallOnTheSlingShowsAnAimingLine) {
  GameObject* first = ball();
  shoot(kPullToTheCeiling);
  // The pointer is held while the shot ends, so the line is showing when the
  // next ball is cloned from this one.
  press({1.f, 2.f});
  ASSERT_TRUE(until([&] { return ball() != first; }, 600));
  frames(2);
  auto lines = shownAimingLines();
  ASSERT_EQ(lines.size(), 1u) << "neither the spent ball nor a copied line aims";
  EXPECT_TRUE(near(lines[0]->GetPosition(0).xy(), ball()->transform().position().xy(), 0.01f));
  // One child means that the clone did not end up with a second line beside the one copied from
  // the first ball.
  EXPECT_EQ(ball()->childCount(), 1u);
}

}  // namespace
}  // namespace ps
