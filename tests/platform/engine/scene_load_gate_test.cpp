// A requested scene load waits while the runtime's gate says so, and the
// latest request is the one that goes, made from its own file even though
// another was read ahead while the gate held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

#define SCENE(name) PINSLING_TEST_DATA "/engine/scenes/" name ".json"

TEST(SceneLoadGate, HoldsARequestedLoadUntilItOpensAndLoadsTheLatestRequest) {
  Runtime rt({.dataDir = PINSLING_TEST_DATA "/engine"});
  rt.loadSceneNow(SCENE("gate_a"));
  bool open = false;
  std::vector<std::string> asked;
  rt.sceneLoadGate = [&](const std::string& scene) {
    asked.push_back(scene);
    return open;
  };
  testing::stepFrames(rt, 2);
  EXPECT_TRUE(asked.empty()) << "asked only while a load waits";
  rt.LoadScene(SCENE("gate_b"));
  testing::stepFrames(rt, 3);
  EXPECT_EQ(rt.activeSceneName(), "gate_a");
  ASSERT_TRUE(rt.pendingScene());
  rt.LoadScene(SCENE("gate_c"));
  open = true;
  testing::stepFrames(rt, 1);
  EXPECT_EQ(rt.activeSceneName(), "gate_c");
  EXPECT_NE(rt.Find("Scene c"), nullptr);
  EXPECT_EQ(rt.Find("Scene b"), nullptr) << "what was read ahead for another scene is not used";
  EXPECT_FALSE(rt.pendingScene());
  EXPECT_EQ(asked, (std::vector<std::string>{SCENE("gate_b"), SCENE("gate_b"), SCENE("gate_b"), SCENE("gate_c")}));
}

}  // namespace
}  // namespace ps
