// The teleporter, magnet, bubble, bounce pad, flipper and border templates in
// the frame of a shipped level (its sling, ball, ground and pool), played
// through the pointer as a player would.
#include <gtest/gtest.h>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/player_controller1_new.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Pulled down and to the left, the ball flies into the first bubble, which
// floats it up against the magnet; the magnet ends the shot.
TEST(GadgetsInALevel, ShotIntoABubbleFloatsUpToTheMagnetWhichEndsIt) {
  testing::GamePlay g({.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = 1080, .screenHeight = 1920});
  GameRuntime& rt = g.rt;
  rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/looks.json");
  g.frames(30);
  Ref<GameObject> shot(rt.FindWithTag("Player"));
  g.press({-1.8f, -2.89f});
  g.dragTo({-2.6f, -4.69f}, 8);
  g.release({-2.6f, -4.69f});
  bool caught = false;
  g.until(
      [&] {
        if (shot) caught = caught || shot->GetComponent<PlayerController1New>()->inBubble;
        return rt.log().contains("Magnet");
      },
      300);
  EXPECT_TRUE(caught);
  ASSERT_TRUE(rt.log().contains("Magnet"));
  EXPECT_EQ(rt.FindObjectOfType<GameManagerNew>()->noOfBalls, 2);
  g.frames(120);
  EXPECT_NE(rt.Find("Sling")->findChild("Patch"), nullptr) << "the border leaves the pouch alone";
  for (const LogEntry& e : rt.log().entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

}  // namespace
}  // namespace ps
