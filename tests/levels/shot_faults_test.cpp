// What a player met in the shipped levels, played through the real level
// scenes with the pointer as a player pulls: a ball carried out of sight in
// a bubble ends its shot on every screen shape, a shot that never settles
// is ended at the bound, and the lose panel says what lost the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gadgets/bubble.h"
#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"
#include "tools/playtest/shot_sweep.h"
#include "tools/solver/level_play.h"

namespace ps {
namespace {

using solver::LevelPlay;
using solver::Outcome;
using solver::Shot;

// `length` units back from where the ball rests, `degrees` below the
// horizontal towards the left (the ball flies up and to the right).
Vec2 pullBack(Vec2 rest, float degrees, float length) {
  const float rad = degrees * 3.14159265f / 180.f;
  return {rest.x - length * std::cos(rad), rest.y - length * std::sin(rad)};
}

// What a play showed a player, seen at the end of every frame.
struct Seen {
  std::vector<std::string> log;
  int bubbles = -1;  // at the start
  int bubblesLeft = 0;
  bool puffed = false;
  bool losePanel = false;
  std::string loseTitle, ballsLabel;
  LoseReason reason = LoseReason::None;
};

Outcome play(LevelPlay& level, const std::vector<Shot>& shots, Seen& seen) {
  const solver::Watch watch{[&](Runtime& rt, long f) {
                              if (f == 1) rt.log().setKeepEntries(true);
                              for (const LogEntry& e : rt.log().entries()) seen.log.push_back(e.text);
                              rt.log().clear();
                              int bubbles = 0;
                              for (const auto& o : rt.sceneObjects()) {
                                bubbles += o->GetComponent<Bubble>() != nullptr;
                                seen.puffed = seen.puffed || o->name().find("BallPuff") != std::string::npos;
                              }
                              if (seen.bubbles < 0) seen.bubbles = bubbles;
                              seen.bubblesLeft = bubbles;
                              const auto* gm = rt.FindObjectOfType<GameManagerNew>();
                              const auto* hud = rt.FindObjectOfType<ButtonCanvas>();
                              if (!gm || !hud || seen.losePanel) return;
                              seen.reason = gm->loseReason;
                              seen.ballsLabel = hud->ballsText->text;
                              if (hud->losePanel->activeSelf()) seen.losePanel = true, seen.loseTitle = hud->loseTitle->text;
                            },
                            150};
  return level.play(shots, 0, &watch);
}

bool logged(const Seen& s, const std::string& text) {
  for (const std::string& l : s.log)
    if (l == text) return true;
  return false;
}

struct Screen {
  const char* name;
  int width, height;
};

class BubbleOutOfSight : public ::testing::TestWithParam<Screen> {};

TEST_P(BubbleOutOfSight, EndsTheShotAsALeftPlayAreaAndBurstsTheBubble) {
  // Level 250: the bubble carries the ball off the right edge.
  LevelPlay level(PINSLING_SOURCE_DATA, "250", GetParam().width, GetParam().height);
  Seen seen;
  const Outcome o = play(level, {{.release = pullBack(level.rest(), 20, 1.4f)}}, seen);
  EXPECT_FALSE(o.stuck) << "the shot never ended";
  EXPECT_EQ(o.ballsLeft, level.balls() - 1) << "the ball is counted off and the next one is on the sling";
  EXPECT_TRUE(logged(seen, "Outside"));
  EXPECT_EQ(seen.bubblesLeft, seen.bubbles - 1) << "the bubble that left the view burst";
  EXPECT_LE(o.longestShot, playtest::shotBound());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BubbleOutOfSight,
                         ::testing::Values(Screen{"Phone9x16", 1080, 1920}, Screen{"Phone20x9", 1080, 2400},
                                           Screen{"Landscape16x9", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongShot, IsCountedOffAtTheBoundInAPuff) {
  // Level 240: the ball hovers in a fan's air for as long as one waits.
  // (Level 13's pad and wall, which threw a ball between them for half a
  // minute, stand apart now; the sweep finds no shot there that the bound ends.)
  LevelPlay level(PINSLING_SOURCE_DATA, "240");
  Seen seen;
  const Outcome o = play(level, {{.release = pullBack(level.rest(), 10, 1.4f)}}, seen);
  EXPECT_FALSE(o.stuck);
  EXPECT_LE(o.longestShot, playtest::shotBound());
  EXPECT_GE(o.longestShot, playtest::shotBound() - 2) << "this shot lasts until its time is up";
  EXPECT_TRUE(logged(seen, "TimeUp"));
  EXPECT_TRUE(seen.puffed) << "the ball goes in a puff";
  EXPECT_EQ(o.ballsLeft, level.balls() - 1);
}

struct LossCase {
  const char* name;
  const char* level;
  float degrees, length;
  LoseReason reason;
  const char* title;
};

class LosePanel : public ::testing::TestWithParam<LossCase> {};

TEST_P(LosePanel, SaysWhatLostTheLevel) {
  const LossCase& c = GetParam();
  LevelPlay level(PINSLING_SOURCE_DATA, c.level);
  Seen seen;
  const Outcome o = play(level, std::vector<Shot>(8, Shot{.release = pullBack(level.rest(), c.degrees, c.length)}), seen);
  ASSERT_TRUE(o.lost);
  ASSERT_TRUE(seen.losePanel);
  EXPECT_EQ(seen.reason, c.reason);
  EXPECT_EQ(seen.loseTitle, c.title);
  if (c.reason == LoseReason::Bomb) {
    EXPECT_EQ(seen.ballsLabel, "X   " + std::to_string(level.balls())) << "the bomb went off with every ball left";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LosePanel,
    ::testing::Values(LossCase{"Bomb", "60", 40, 1.7f, LoseReason::Bomb, "A Bomb Went Off"},
                      LossCase{"LastBallInALaser", "40", 20, 0.8f, LoseReason::Laser, "Lost to a Laser"},
                      LossCase{"LastBallSpent", "2", 30, 1.1f, LoseReason::OutOfBalls, "Out of Balls"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
