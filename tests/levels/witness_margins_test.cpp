// Every level's stored winning replay (data/solutions/N.txt) wins with a
// margin: played back as the runner plays it with each of the solver's
// witness margins (every pull 1 % longer or shorter, turned 1° either way,
// every event 2 frames late), it still reaches the win panel with the level
// key written. A witness that wins only to the last bit of a float is no shot
// a player can repeat, and loses where floats round differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "platform/io/preferences.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/temp_folder.h"
#include "tools/solver/perturb.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PINSLING_SOURCE_DATA;

std::vector<std::string> levels() { return testing::shippedLevelsToPlay(); }

std::vector<int> margins() {
  std::vector<int> out;
  for (std::size_t i = 0; i < solver::witnessMargins().size(); ++i) out.push_back(static_cast<int>(i));
  return out;
}

using Case = std::tuple<std::string, int>;

// The witnesses that do not keep every margin yet: the level and the margins
// it loses under. They are played all the same, and one that wins is an
// error, so the list only shrinks as levels are laid out and solved again.
const std::vector<std::pair<std::string, std::vector<std::string>>> kNotYetKept = {
    {"17", {"Shorter", "Anticlockwise", "Clockwise"}},
    {"25", {"Longer", "Anticlockwise", "Clockwise"}},
    {"37", {"Shorter", "Anticlockwise", "Clockwise"}},
    {"48", {"Longer", "Shorter", "Anticlockwise", "Clockwise", "Late"}},
    {"59", {"Longer", "Shorter", "Anticlockwise", "Clockwise"}},
    {"212", {"Longer", "Anticlockwise", "Clockwise"}},
};

const char* const kMarginNames[] = {"Longer", "Shorter", "Anticlockwise", "Clockwise", "Late"};

bool notYetKept(const std::string& level, int which) {
  for (const auto& [l, names] : kNotYetKept)
    if (l == level)
      for (const auto& n : names)
        if (which < 5 && n == kMarginNames[which]) return true;
  return false;
}

class WitnessMargin : public ::testing::TestWithParam<Case> {
 protected:
  ps::testing::TempFolder tmp{"pinsling-margins"};
};

TEST_P(WitnessMargin, StillWinsTheLevel) {
  const auto& [level, which] = GetParam();
  const solver::Perturbation& margin = solver::witnessMargins()[static_cast<std::size_t>(which)];
  const fs::path file = kData / "solutions" / (level + ".txt");
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing; run tools/levels/solve_levels.py";
  runner::Replay replay = solver::perturbed(runner::Replay::load(file), margin);

  GameRuntime rt({.dataDir = kData});
  Preferences prefs(tmp / "prefs.json", rt.log());
  rt.services().prefs = &prefs;
  rt.loadSceneNow(level);
  // A handle: a late press may leave the level, and a pointer would dangle.
  Ref<GameManagerNew> gm(rt.FindObjectOfType<GameManagerNew>());
  ASSERT_NE(gm, nullptr);
  // A win a little later than the stored one's is still a win: the play goes
  // on past the last event until the panel could be up.
  for (long f = 1; f <= replay.lastFrame() + solver::kFramesPastLastEvent && !rt.log().contains("YouWin!"); ++f)
    runner::replayStep(rt, replay, f, 1.f / 60);
  const bool won = rt.log().contains("YouWin!") && !rt.log().contains("GameOver");
  rt.services().prefs = nullptr;
  if (notYetKept(level, which)) {
    EXPECT_FALSE(won) << "level " << level << " now keeps " << margin.name()
                      << ": take it off the list of witnesses that do not keep every margin yet";
    if (!won) GTEST_SKIP() << "level " << level << "'s witness does not keep " << margin.name() << " yet";
    return;
  }
  EXPECT_TRUE(won)
      << "level " << level << " with " << margin.name() << ": "
      << (gm ? std::to_string(gm->noOfPins) + " pins standing, " + std::to_string(gm->noOfBalls) + " balls left"
             : std::string("the level was left"))
      << "; solve it again with tools/levels/solve_levels.py";
  EXPECT_EQ(prefs.GetInt(level), 1);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const int which = std::get<1>(info.param);
  return "Level" + std::get<0>(info.param) + "_" + (which < 5 ? kMarginNames[which] : std::to_string(which));
}

INSTANTIATE_TEST_SUITE_P(Shipped, WitnessMargin, ::testing::Combine(::testing::ValuesIn(levels()), ::testing::ValuesIn(margins())),
                         caseName);

}  // namespace
}  // namespace ps
