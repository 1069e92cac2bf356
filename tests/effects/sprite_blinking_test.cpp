// A blinking sprite through the real runtime, frames of 1/60 s: 0.05 s is
// three frames, and a new blink starts the frame after the last one ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

class SpriteBlinkingTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SpriteBlinkingTest() : GamePlay({.dataDir = PINSLING_TEST_DATA "/effects"}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/effects/scenes/blinking.json");
    blinker = rt.Find("Blinker");
    sprite = blinker->GetComponent<SpriteRenderer>();
  }
  // How the sprite was after each of the next `n` frames, as runs of equal
  // frames: {shown, frames}, ...
  std::vector<std::pair<bool, int>> runs(int n) {
    std::vector<std::pair<bool, int>> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      const bool shown = sprite->enabled();
      if (out.empty() || out.back().first != shown)
        out.push_back({shown, 1});
      else
        ++out.back().second;
    }
    return out;
  }

  Ref<GameObject> blinker;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteBlinkingTest, ShownAndHiddenInTurnEveryTwentiethOfASecond) {
  const auto seen = runs(120);
  ASSERT_GE(seen.size(), 30u) << "about 17 blinks in two seconds";
  // The last run may be cut by the end of the two seconds.
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
    const auto [shown, frames] = seen[i];
    SCOPED_TRACE(::testing::Message() << "run " << i << (shown ? " shown" : " hidden"));
    EXPECT_EQ(shown, i % 2 == 0);
    if (shown)
      EXPECT_TRUE(frames == 3 || frames == 4) << frames << " frames";  // 0.05 s, and the frame between blinks
    else
      EXPECT_EQ(frames, 3);
  }
}

// The blink under way ends with the object; coming back, the sprite is shown
// and blinks again, whichever half of the blink the object left in.
TEST_F(SpriteBlinkingTest, AnObjectSwitchedOffMidBlinkShowsAndBlinksWhenBack) {
  // The first blink starts in frame 1, hides the sprite in frame 4 and shows
  // it again in frame 7.
  for (int framesBefore : {1, 5}) {
    const bool hidden = framesBefore == 5;
    SCOPED_TRACE(hidden ? "switched off while hidden" : "switched off while shown");
    SetUp();
    frames(framesBefore);
    ASSERT_EQ(sprite->enabled(), !hidden);
    blinker->SetActive(false);
    frames(10);
    blinker->SetActive(true);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_GE(runs(30).size(), 4u) << "blinking again";
  }
}

}  // namespace
}  // namespace ps
