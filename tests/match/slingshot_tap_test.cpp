// Quick touches on the slingshot ball of the shipped levels, played the way
// the runner plays a replay file (world points through the main camera,
// frames of 1/60 s): a press and a release in one frame is a pull that never
// passed minStretch, so it must neither count the ball off nor launch it,
// while a real pull let go together with its last move still launches.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/player_controller1_new.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace ps {
namespace {

class LevelPlay {
 public:
  explicit LevelPlay(const std::string& level) {
    rt.loadSceneNow(level);
    gm = rt.FindObjectOfType<GameManagerNew>();
  }

  // Plays replay lines (frames counted from the scene load, all after the
  // frames already played) and runs on to frame `last`.
  void play(const std::string& lines, long last) {
    std::istringstream in(lines);
    runner::Replay replay = runner::Replay::parse(in, "test");
    while (frame < last) runner::replayStep(rt, replay, ++frame, 1.f / 60);
  }
  static std::string at(long frame, const char* what, Vec2 p) {
    std::ostringstream s;
    s << frame << " world " << what << ' ' << p.x << ' ' << p.y << '\n';
    return s.str();
  }
  std::string tapAt(long frame, Vec2 p) { return at(frame, "down", p) + at(frame, "up", p); }

  GameObject* ball() { return rt.FindWithTag("Player"); }
  Rigidbody2D& body() { return *ball()->GetComponent<Rigidbody2D>(); }
  Vec2 ballAt() { return ball()->transform().position().xy(); }
  // The first of `texts` that the log holds, or "" when none.
  std::string firstLogged(const std::vector<const char*>& texts) {
    for (const char* t : texts)
      if (rt.log().contains(t)) return t;
    return "";
  }

  GameRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  GameManagerNew* gm = nullptr;
  long frame = 0;
};

// What the game logs when it counts a ball off, for whatever reason.
const std::vector<const char*> kCountedOff = {"Outside", "Laser", "Magnet", "BallsDeducting", "BallDestroyed",
                                              "BallOver"};

// The ball waits on its spring from the load on; the solutions first press it
// at frame 41, and so does this tap.
constexpr long kSettled = 40;

bool near(Vec2 a, Vec2 b, float tolerance) { return Vec2::distance(a, b) < tolerance; }

// The first of these lost their ball on a tap; the last two never did.
class TapOnTheWaitingBall : public ::testing::TestWithParam<const char*> {};

TEST_P(TapOnTheWaitingBall, CountsNothingAndLeavesItOnTheSling) {
  LevelPlay level(GetParam());
  ASSERT_NE(level.gm, nullptr);
  level.play("", kSettled);
  Ref<GameObject> ball(level.ball());
  const Vec2 rest = level.ballAt();
  const int balls = level.gm->noOfBalls;

  level.play(level.tapAt(kSettled + 1, rest), kSettled + 300);

  EXPECT_EQ(level.gm->noOfBalls, balls);
  EXPECT_EQ(level.firstLogged(kCountedOff), "");
  ASSERT_TRUE(ball) << "the same ball is still in play";
  EXPECT_EQ(level.ball(), ball.get());
  EXPECT_TRUE(near(level.ballAt(), rest, 0.05f)) << level.ballAt().x << ", " << level.ballAt().y;
  EXPECT_EQ(ball->layer(), 0) << "it can still be grabbed";
  EXPECT_TRUE(ball->GetComponent<SpringJoint2D>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Shipped, TapOnTheWaitingBall,
                         ::testing::Values("2", "3", "11", "13", "100", "250", "1", "10"),
                         [](const auto& info) { return "Level" + std::string(info.param); });

// The next ball is cloned from the one just shot, whose last pull did pass
// minStretch.
TEST(TapOnTheNextBall, NeitherLaunchesNorCountsIt) {
  LevelPlay level("1");
  // The first shot of level 1's stored solution, pulled down and a little
  // to the left: it comes to rest among the pins and is counted off.
  const Vec2 sling{-1.8f, -2.89f}, step{-0.06f, -0.2236f};
  std::string shot = level.at(41, "down", sling);
  for (int k = 1; k <= 8; ++k) shot += level.at(41 + k, "move", sling + step * static_cast<float>(k));
  shot += level.at(53, "up", sling + step * 8.f);
  level.play(shot, 53);
  ASSERT_GT(level.body().velocity().magnitude(), 5.f) << "the first ball was launched";
  for (int i = 0; i < 600 && !level.rt.log().contains("BallsDeducting"); ++i) level.play("", level.frame + 1);
  ASSERT_TRUE(level.rt.log().contains("BallsDeducting"));
  level.play("", level.frame + 60);
  Ref<GameObject> next(level.ball());
  const Vec2 rest = level.ballAt();
  ASSERT_TRUE(near(rest, {-1.8f, -2.89f}, 0.1f)) << "the next ball waits on the sling";
  const int balls = level.gm->noOfBalls;
  EXPECT_FALSE(next->GetComponent<PlayerController1New>()->minStretchAchieved) << "the next ball has not been pulled";

  level.play(level.tapAt(level.frame + 1, rest), level.frame + 1);
  EXPECT_LT(level.body().velocity().magnitude(), 0.5f)
      << "no impulse: " << level.body().velocity().x << ", " << level.body().velocity().y;
  level.play("", level.frame + 300);

  ASSERT_TRUE(next);
  EXPECT_EQ(level.ball(), next.get());
  EXPECT_TRUE(near(level.ballAt(), rest, 0.05f)) << level.ballAt().x << ", " << level.ballAt().y;
  EXPECT_EQ(next->layer(), 0) << "it can still be grabbed";
  EXPECT_EQ(level.gm->noOfBalls, balls);
  EXPECT_EQ(level.rt.log().count("BallsDeducting"), 1);
}

// A pull past minStretch whose last move comes in the frame it is let go,
// in each of the six phases of frames (1/60 s) against physics steps (0.02 s).
class PullLetGoWithItsLastMove : public ::testing::TestWithParam<int> {};

TEST_P(PullLetGoWithItsLastMove, StillLaunches) {
  LevelPlay level("2");
  const long down = kSettled + 1 + GetParam();
  level.play("", down - 1);
  const Vec2 rest = level.ballAt();
  const Vec2 pull{-1.2f, 0};  // launches at 1.2 × power 15 ÷ mass 2.5 = 7.2 per second
  std::string lines = level.at(down, "down", rest);
  for (int k = 1; k <= 6; ++k) lines += level.at(down + k, "move", rest + pull * (k / 6.f));
  lines += level.at(down + 7, "move", rest + pull) + level.at(down + 7, "up", rest + pull);
  level.play(lines, down + 7);

  EXPECT_TRUE(near(level.body().velocity(), {7.2f, 0}, 0.05f))
      << level.body().velocity().x << ", " << level.body().velocity().y;
  EXPECT_TRUE(near(level.body().position(), rest + Vec2{-1.1f, 0}, 0.01f))
      << "it leaves from where the sling held it (maxStretch 1.1), not from an older drag frame";
  EXPECT_EQ(level.ball()->layer(), 2) << "a ball in flight cannot be grabbed";
  level.play("", down + 37);
  EXPECT_GT(level.ballAt().x, rest.x + 2.f) << "it flew";
  EXPECT_EQ(level.firstLogged(kCountedOff), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PullLetGoWithItsLastMove, ::testing::Range(0, 6),
                         [](const auto& info) { return "Phase" + std::to_string(info.param); });

}  // namespace
}  // namespace ps
