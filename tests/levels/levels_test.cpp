// The shipped scenes: every one of the build list and every template loads
// (each button's bound calls reaching one component, as the loader checks),
// and every level
// played back headless from its solution file (data/solutions/N.txt, written
// by level_solver) is won, the way the runner plays a replay.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "runner/driver.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PINSLING_SOURCE_DATA;

std::vector<std::string> buildList() {
  std::ifstream in(kData / "scenes" / "build.json");
  return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

std::vector<std::string> levels() { return testing::shippedLevelsToPlay(); }

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string s = info.param;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

TEST(LevelList, NamesTheMenusAndTheLevelsAtTheirBuildIndices) {
  GameRuntime rt({.dataDir = kData});
  const auto& list = rt.buildList();
  // The older launchers' scenes follow the box-throw mode's.
  ASSERT_GE(list.size(), 255u);
  EXPECT_EQ(list[0], "MainMenu");
  EXPECT_EQ(list[1], "LevelSelection");
  EXPECT_EQ(list[2], "Help");  // the box-throw mode's, where level N + 2 needs a scene before level 1
  EXPECT_EQ(list[253], "Menu");
  EXPECT_EQ(list[254], "Game");
  for (int n = 1; n <= 250; ++n) EXPECT_EQ(rt.buildIndexOf(std::to_string(n)), n + 2) << n;
}

class SceneLoads : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneLoads, AndRunsAFewFrames) {
  GameRuntime rt({.dataDir = kData});
  ASSERT_NO_THROW(rt.loadSceneNow(GetParam()));
  runner::Driver(rt).frames(5);
  for (const LogEntry& e : rt.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneLoads, ::testing::ValuesIn(buildList()), testName);

std::vector<std::string> templateNames() {
  std::vector<std::string> out;
  const fs::path root = kData / "templates";
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

class TemplateLoads : public ::testing::TestWithParam<std::string> {};

TEST_P(TemplateLoads, AsAScenesObjectsCallIt) {
  GameRuntime rt({.dataDir = kData});
  EXPECT_NO_THROW(rt.templateNamed(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, TemplateLoads, ::testing::ValuesIn(templateNames()), testName);

class LevelSolution : public ::testing::TestWithParam<std::string> {
 protected:
  ps::testing::TempFolder tmp{"pinsling-levels"};
};

TEST_P(LevelSolution, ReplaysToAWinWithTheLevelKeyWritten) {
  const std::string level = GetParam();
  const fs::path file = kData / "solutions" / (level + ".txt");
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing; run tools/levels/solve_levels.py";
  runner::Replay replay = runner::Replay::load(file);

  GameRuntime rt({.dataDir = kData});
  Preferences prefs(tmp / "prefs.json", rt.log());
  rt.services().prefs = &prefs;
  rt.loadSceneNow(level);
  // A handle: a late press may leave the level, and a pointer would dangle.
  Ref<GameManagerNew> gm(rt.FindObjectOfType<GameManagerNew>());
  ASSERT_NE(gm, nullptr);
  const int balls = gm->noOfBalls;

  long f = 1;
  for (; f <= replay.lastFrame() && !rt.log().contains("YouWin!"); ++f) runner::replayStep(rt, replay, f, 1.f / 60);
  ASSERT_TRUE(rt.log().contains("YouWin!")) << level << ": not won by frame " << f << "; "
                                            << (gm ? std::to_string(gm->noOfPins) + " pins standing, " +
                                                         std::to_string(gm->noOfBalls) + " balls left"
                                                   : std::string("the level was left"));
  EXPECT_FALSE(rt.log().contains("GameOver"));
  EXPECT_EQ(prefs.GetInt(level), 1);
  // The stars written are the balls the solution did not need.
  EXPECT_GE(prefs.GetInt("Stars"), 1);
  EXPECT_LE(prefs.GetInt("Stars"), balls);
  rt.services().prefs = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolution, ::testing::ValuesIn(levels()), testName);

}  // namespace
}  // namespace ps
