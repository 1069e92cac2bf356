// The teleporter, magnet, bubble, bounce pad, flipper and border templates in
// the frame of a shipped level (its sling, ball, ground and pool), played
// through the pointer as a player would.
#include <gtest/gtest.h>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/player_controller1_new.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

// Pulled down and to the left, the ball flies into the first bubble, which
// floats it up against the magnet; the magnet ends the shot.
TEST(GadgetsInALevel, ShotIntoABubbleFloatsUpToTheMagnetWhichEndsIt) {
  GameRuntime rt{{.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = 1080, .screenHeight = 1920}};
  rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/looks.json");
  auto frame = [&](void (Input::*event)(Vec2) = nullptr, Vec2 world = {}) {
    rt.input().beginFrame();
    if (event) (rt.input().*event)(rt.mainCamera()->WorldToScreenPoint({world.x, world.y, 0}));
    rt.step(ps::testing::kFrameTime);
  };
  ps::testing::stepFrames(rt, 30);
  Ref<GameObject> shot(rt.FindWithTag("Player"));
  frame(&Input::pointerDown, {-1.8f, -2.89f});
  for (int i = 0; i < 8; ++i) frame(&Input::pointerMove, {-2.6f, -4.69f});
  frame(&Input::pointerUp, {-2.6f, -4.69f});
  bool caught = false;
  for (int i = 0; i < 300 && !rt.log().contains("Magnet"); ++i) {
    frame();
    if (shot) caught = caught || shot->GetComponent<PlayerController1New>()->inBubble;
  }
  EXPECT_TRUE(caught);
  ASSERT_TRUE(rt.log().contains("Magnet"));
  EXPECT_EQ(rt.FindObjectOfType<GameManagerNew>()->noOfBalls, 2);
  ps::testing::stepFrames(rt, 120);
  EXPECT_NE(rt.Find("Sling")->findChild("Patch"), nullptr) << "the border leaves the pouch alone";
  for (const LogEntry& e : rt.log().entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

}  // namespace
}  // namespace ps
