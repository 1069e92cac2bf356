// The solver's headless plays of a level: a shot waits before its press when
// told to, a tap bursts the bubble that caught the ball, and a level whose
// last pin goes down just before a bomb does is lost, not won.
// A ball left floating in its bubble ends its shot once out of sight.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/solver/level_play.h"

namespace ps::solver {
namespace {

const std::string kScenes = PINSLING_TEST_DATA "/solver/scenes/";

// The frame of the `nth` line of a replay with the given kind.
long frameOf(const std::string& replay, const std::string& kind, int nth = 1) {
  std::istringstream in(replay);
  long frame;
  std::string world, k;
  float x, y;
  while (in >> frame >> world >> k >> x >> y)
    if (k == kind && --nth == 0) return frame;
  return -1;
}

TEST(LevelPlay, AShotWaitsItsFramesBeforeThePress) {
  LevelPlay level(PINSLING_SOURCE_DATA, kScenes + "bubble.json");
  const long plain = frameOf(level.play({{.release = {-2.9f, -3.1f}}}).replay, "down");
  const long later = frameOf(level.play({{.release = {-2.9f, -3.1f}, .wait = 30}}).replay, "down");
  ASSERT_GT(plain, 0);
  EXPECT_EQ(later - plain, 30);
}

TEST(LevelPlay, ATapBurstsTheBubbleThatCaughtTheBall) {
  LevelPlay level(PINSLING_SOURCE_DATA, kScenes + "bubble.json");
  ASSERT_TRUE(level.tappable());
  const Outcome floating = level.play({{.release = {-2.9f, -3.1f}}});
  // Without a tap the ball floats away in its bubble, which bursts out of
  // sight; the shot ends as one that left the play.
  EXPECT_FALSE(floating.stuck);
  EXPECT_EQ(floating.ballsLeft, level.balls() - 1);
  const Outcome tapped = level.play({{.release = {-2.9f, -3.1f}, .tap = 10}});
  EXPECT_FALSE(tapped.stuck);
  EXPECT_EQ(tapped.shotsMade, 1);
  EXPECT_GT(frameOf(tapped.replay, "down", 2), frameOf(tapped.replay, "up")) << "the tap, after the release:\n"
                                                                             << tapped.replay;
}

TEST(LevelPlay, ABombGoingOffAfterTheLastPinLosesTheLevel) {
  LevelPlay level(PINSLING_SOURCE_DATA, kScenes + "bomb.json");
  const Outcome o = level.play({{.release = {-2.9f, -3.1f}}});
  EXPECT_EQ(o.pinsLeft, 0);
  EXPECT_FALSE(o.won);
  EXPECT_TRUE(o.lost);
}

TEST(LevelPlay, KnowsWhenTheClockOrATapMatters) {
  EXPECT_FALSE(LevelPlay(PINSLING_SOURCE_DATA, kScenes + "bomb.json").timed());
  EXPECT_FALSE(LevelPlay(PINSLING_SOURCE_DATA, kScenes + "bomb.json").tappable());
  EXPECT_FALSE(LevelPlay(PINSLING_SOURCE_DATA, kScenes + "bubble.json").timed());
}

}  // namespace
}  // namespace ps::solver
