// The shipped box-throw game: every stored throw (data/solutions/box/<n>.txt,
// written by box_solver) played back headless from the "Game" scene wins its
// level, and the whole way in from the pin game's main menu reaches the
// second level through the first level's stored throw and the banner's Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "boxmode/game_controller.h"
#include "boxmode/game_manager.h"
#include "game/game_runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/ui/ui.h"
#include "runner/driver.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "tests/support/play.h"
#include "tools/solver/box_play.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PINSLING_SOURCE_DATA;

int levelCount() {
  int n = 0;
  while (fs::exists(kData / "templates" / "boxmode" / ("Level" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::vector<int> levels() {
  std::vector<int> out;
  // Counted once: every start of the test program lists the cases.
  const int count = levelCount();
  for (int n = 1; n <= count; ++n)
#ifdef PINSLING_SANITIZED
    if (n <= 3 || n % 10 == 0)
#endif
      out.push_back(n);
  return out;
}

// A fresh runtime on the shipped data, with the mode's shared state its own,
// as at the start of the program; the runner's default screen.
struct BoxRuntime {
  BoxRuntime() { rt.services().prefs = &prefs; }
  ~BoxRuntime() { rt.services() = {}; }
  // Plays the replay from its frame 1 (the first after the scene loaded).
  void play(runner::Replay& replay) {
    for (long f = 1; f <= replay.lastFrame(); ++f) runner::replayStep(rt, replay, f, runner::kHeadlessFrame);
  }
  bool completed(int index) {
    return GameManager::instance(rt).CurrentGameState() == GameState::CompletedState &&
           GameManager::instance(rt).CurrentLevel() == index;
  }
  ps::testing::TempFolder tmp{"pinsling-boxlevels"};
  GameRuntime rt{{.dataDir = kData, .seed = 0, .screenWidth = 540, .screenHeight = 960}};
  Preferences prefs{tmp / "prefs.json", rt.log()};
  runner::Driver driver{rt};
};

TEST(BoxLevelList, EveryLevelTemplateIsInTheGameAndHasAStoredThrow) {
  const int n = levelCount();
  ASSERT_GE(n, 1);
  BoxRuntime box;
  box.rt.loadSceneNow("Game");
  EXPECT_EQ(static_cast<int>(box.rt.FindObjectOfType<GameController>()->levels.size()), n);
  for (int i = 1; i <= n; ++i)
    EXPECT_TRUE(fs::is_regular_file(kData / "solutions" / "box" / (std::to_string(i) + ".txt"))) << i;
}

class BoxSolution : public ::testing::TestWithParam<int> {};

TEST_P(BoxSolution, ReplaysFromTheGameSceneToThatLevelCompleted) {
  const int n = GetParam();
  runner::Replay replay = runner::Replay::load(kData / "solutions" / "box" / (std::to_string(n) + ".txt"));
  BoxRuntime box;
  box.rt.loadSceneNow("Game");
  box.play(replay);
  EXPECT_TRUE(box.completed(n - 1)) << "level " << GameManager::instance(box.rt).CurrentLevel() + 1 << ", state "
                                    << static_cast<int>(GameManager::instance(box.rt).CurrentGameState());
  // The banner is up over the closed box.
  EXPECT_TRUE(box.rt.Find("Canvas")->findChild("Banner/Next")->GetComponent<Button>()->interactable);
}

// Levels whose winning regions box_solver found narrower than the margins
// (docs/boxmode.md, "Stored throws"), and how many of the margins their
// stored throw passes.
const std::map<int, int> kNarrowLevels = {
    {6, 5}, {18, 5}, {22, 5}, {36, 5}, {37, 5}, {40, 4}, {41, 5}, {42, 5}, {43, 4}, {44, 5}, {45, 5}, {46, 4},
    {47, 4}, {48, 4}, {49, 4}, {54, 5}, {56, 5}, {58, 4}, {60, 4}, {61, 5}, {63, 4}, {64, 4}};

// The stored throw as a finger repeats it: its pull 2 or 4 % longer or
// shorter, or turned 2 degrees either way, still wins its level, built
// afresh as the whole replay meets it.
TEST_P(BoxSolution, WinsWithItsPullLongerShorterOrTurned) {
  const int n = GetParam();
  const std::vector<boxsolver::Throw> stored =
      boxsolver::readThrows(kData / "solutions" / "box" / (std::to_string(n) + ".txt"));
  ASSERT_EQ(static_cast<int>(stored.size()), n);
  boxsolver::PickedLevel level(kData, n);
  std::string missed;
  int won = 0;
  for (const boxsolver::Margin& m : boxsolver::kMargins) {
    if (level.wins(boxsolver::perturbed(stored.back(), m.pullScale, m.turnDegrees))) ++won;
    else missed += " (pull x " + std::to_string(m.pullScale) + ", turned " + std::to_string(m.turnDegrees) + ")";
  }
  const auto narrow = kNarrowLevels.find(n);
  EXPECT_GE(won, narrow == kNarrowLevels.end() ? static_cast<int>(std::size(boxsolver::kMargins)) : narrow->second)
      << "missed" << missed;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BoxSolution, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST(BoxModeRun, FromTheMainMenuThroughHelpToTheSecondLevel) {
  BoxRuntime box;
  runner::Driver& play = box.driver;
  // A finger on the button at `path` of the scene's canvas.
  auto press = [&](const std::string& path) {
    GameObject* canvas = box.rt.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* b = canvas->findChild(path);
    ASSERT_NE(b, nullptr) << path;
    play.tap(testing::middleOf(*b));
  };
  box.rt.loadSceneNow("MainMenu");
  play.frames(2);
  press("BoxMode");
  ASSERT_TRUE(play.untilScene("Menu", 120));
  play.frames(2);
  press("Play");
  ASSERT_TRUE(play.untilScene("Help", 120));
  play.frames(2);
  press("Go");
  ASSERT_TRUE(play.untilScene("Game", 120));

  // The first level's stored throw, as the player would throw it.
  runner::Replay replay = runner::Replay::load(kData / "solutions" / "box" / "1.txt");
  box.play(replay);
  ASSERT_TRUE(box.completed(0));
  press("Banner/Next");
  play.frames(2);
  EXPECT_EQ(GameManager::instance(box.rt).CurrentLevel(), 1);
  EXPECT_EQ(GameManager::instance(box.rt).CurrentGameState(), GameState::PlayState);
  EXPECT_NE(box.rt.Find("Level 2"), nullptr);
  EXPECT_EQ(box.rt.Find("Level 1"), nullptr);
  EXPECT_EQ(box.prefs.GetInt("levelNos"), 1);
}

// The first throw a player meets, repeated by a finger that slips: from the
// "Game" scene as it loads, the stored throw with its pull longer, shorter or
// turned wins level 1.
TEST(BoxModeRun, TheFirstLevelsThrowWinsAsAFingerRepeatsIt) {
  const boxsolver::Throw stored = boxsolver::readThrows(kData / "solutions" / "box" / "1.txt").at(0);
  for (const boxsolver::Margin& m : boxsolver::kMargins) {
    SCOPED_TRACE("pull x " + std::to_string(m.pullScale) + ", turned " + std::to_string(m.turnDegrees));
    const long at = boxsolver::alignedFrame(12);
    const long end = at + boxsolver::kDragFrames + boxsolver::kFlightFrames;
    std::istringstream text(boxsolver::throwLines(at, boxsolver::perturbed(stored, m.pullScale, m.turnDegrees)) +
                            std::to_string(end) + " world move 0 1\n");
    runner::Replay replay = runner::Replay::parse(text, "level 1, slipped");
    BoxRuntime box;
    box.rt.loadSceneNow("Game");
    box.play(replay);
    EXPECT_TRUE(box.completed(0));
  }
}

}  // namespace
}  // namespace ps
