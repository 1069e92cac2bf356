// The box-throw level controller on the fixture "Game": three level templates
// that are only their names ("Level 1" ... "Level 3"), the background theme,
// and progress under "levelNos" in a real preferences file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxmode/game_controller.h"
#include "boxmode/level_loader_script.h"
#include "platform/render3d/mesh_renderer.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

class GameControllerTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void game() {
    rt.loadSceneNow("Game");
    controller = rt.Find("GameController")->GetComponent<GameController>();
  }
  // The level clones in the scene, by name, that are not on their way out.
  std::vector<std::string> levelsBuilt() {
    std::vector<std::string> out;
    for (const auto& o : rt.sceneObjects())
      if (o && o->name().rfind("Level ", 0) == 0 && !o->parent()) out.push_back(o->name());
    return out;
  }
  std::string background() {
    const Sprite s = rt.Find("Background")->GetComponent<MeshRenderer>()->material().GetTexture("_MainTex");
    return s ? s.asset->name : "";
  }

  GameController* controller = nullptr;
};

TEST_F(GameControllerTest, EveryVisitStartsAtTheFirstLevelKeepsTheProgressAndBuildsItANextFrame) {
  prefs->SetInt("levelNos", 2);
  gm().setCurrentLevel(2);
  gm().setCurrentGameState(GameState::CompletedState);
  game();
  frames(1);
  EXPECT_EQ(pref("levelNos"), 2);
  EXPECT_EQ(gm().CurrentLevel(), 0);
  // The set-up's first step ran inside the start; the level comes a frame later.
  EXPECT_EQ(gm().CurrentGameState(), GameState::PlayState);
  EXPECT_TRUE(levelsBuilt().empty());
  EXPECT_EQ(GameController::GControlManager(rt).get(), controller);
  frames(1);
  EXPECT_EQ(levelsBuilt(), std::vector<std::string>{"Level 1"});
  EXPECT_EQ(background(), "boxmode/theme_bg_blue.png");
  EXPECT_EQ(rt.log().count("LevelNo   1"), 1);
}

// What a visit makes of the stored progress: kept, or brought inside the
// three levels when it lies outside them (a damaged or an older file).
TEST_F(GameControllerTest, StoredProgressOutsideTheLevelsIsBroughtInside) {
  const struct {
    int stored, kept;
  } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}, {-4, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    prefs->SetInt("levelNos", r.stored);
    game();
    frames(2);
    EXPECT_EQ(pref("levelNos"), r.kept);
    EXPECT_EQ(gm().CurrentLevel(), 0);
  }
}

// A row of presses of the scene's buttons from the first level: N next level,
// C next (only through levels reached), P previous.
struct StepCase {
  const char* name;
  const char* presses;
  int level;      // the index built at the end
  int levelNos;   // stored at the end
};

class GameControllerStepTest : public GameControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GameControllerStepTest, BuildsTheLevelReachedAndKeepsTheFurthest) {
  const StepCase& c = GetParam();
  game();
  frames(2);
  for (const char* p = c.presses; *p; ++p) {
    if (*p == 'N') controller->onNextLevel();
    if (*p == 'C') controller->onNextClick();
    if (*p == 'P') controller->onPreviousLevel();
    frames(1);
  }
  EXPECT_EQ(gm().CurrentLevel(), c.level);
  EXPECT_EQ(pref("levelNos"), c.levelNos);
  EXPECT_EQ(levelsBuilt(), std::vector<std::string>{"Level " + std::to_string(c.level + 1)});
}

INSTANTIATE_TEST_SUITE_P(
    Presses, GameControllerStepTest,
    ::testing::Values(StepCase{"NextLevel", "N", 1, 1}, StepCase{"NextOnlyThroughLevelsReached", "NC", 1, 1},
                      StepCase{"NextAtTheStartGoesNowhere", "C", 0, 0},
                      StepCase{"BackAndForthWritesNothing", "NPC", 1, 1},
                      StepCase{"PreviousAtTheFirstStaysThere", "P", 0, 0},
                      StepCase{"PastTheLastWrapsAndKeepsTheCount", "NNN", 0, 3},
                      StepCase{"AfterTheLastEveryLevelIsReachable", "NNNCC", 2, 3},
                      StepCase{"AndNextWrapsToo", "NNNCCC", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, ASetUpTurnsPlayAtOnceAndTheOldLevelStaysUntilTheNextFrame) {
  game();
  frames(2);
  controller->OnLevelCompletion();
  controller->OnLevelCompletion();
  EXPECT_EQ(gm().CurrentGameState(), GameState::CompletedState);
  controller->onPreviousLevel();
  EXPECT_EQ(gm().CurrentGameState(), GameState::PlayState);
  GameObject* old = rt.Find("Level 1");
  ASSERT_NE(old, nullptr);
  frames(1);
  ASSERT_NE(rt.Find("Level 1"), nullptr);
  EXPECT_NE(rt.Find("Level 1"), old) << "built again";
  EXPECT_EQ(rt.log().count("LevelNo   1"), 2) << "a line each time, the texture unchanged";
}

TEST_F(GameControllerTest, SetUpsStartedInOneFrameLeaveOnlyTheLastLevel) {
  game();
  frames(2);
  controller->onNextLevel();
  controller->onNextLevel();
  frames(1);
  EXPECT_EQ(levelsBuilt(), std::vector<std::string>{"Level 3"});
  frames(1);
  EXPECT_EQ(levelsBuilt(), std::vector<std::string>{"Level 3"});
}

TEST_F(GameControllerTest, ALevelIndexPastTheTemplatesRemovesTheLevelAndKeepsTheTheme) {
  game();
  frames(2);
  gm().setCurrentLevel(7);
  controller->SetUpLevel();
  frames(2);
  EXPECT_TRUE(levelsBuilt().empty());
  EXPECT_EQ(background(), "boxmode/theme_bg_blue.png");
  EXPECT_EQ(rt.log().count("LevelNo   8"), 0);
}

TEST(GameControllerWithoutLevels, WithoutLevelsStoresMinusOneAndBuildsNothing) {
  boxtest::BoxGame g;
  g.rt.loadSceneNow(PINSLING_TEST_DATA "/boxmode/scenes/GameWithoutLevels.json");
  g.frames(3);
  EXPECT_EQ(g.pref("levelNos"), -1);
  EXPECT_EQ(g.gm().CurrentLevel(), -1);
  EXPECT_EQ(g.gm().CurrentGameState(), GameState::PlayState);
}

}  // namespace
}  // namespace ps
