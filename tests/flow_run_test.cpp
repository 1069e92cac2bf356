// The shipped game played from the command line as a player would: from the
// main menu to the level list, into level 1, through its winning play, and
// back to the list through the win panel's button.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Screen points of the shipped layouts at 540 x 960, origin at the bottom left.
constexpr const char* kLevelsButton = "270 542";    // main menu
constexpr const char* kLevelOneButton = "110 113";  // level list, first page
constexpr const char* kListButton = "145 367";      // win panel

class FlowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pinsling-flow-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string play(const std::string& input, long frames) {
    fs::path in = dir / "input.txt";
    std::ofstream(in) << input;
    std::string cmd = "'" PINSLING_BINARY "' --headless --verbose --user-dir '" + dir.string() + "' --input '" +
                      in.string() + "' --frames " + std::to_string(frames) + " >'" + (dir / "out").string() +
                      "' 2>&1 </dev/null";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "out");
    return slurp(dir / "out");
  }

  static std::string tap(long frame, const std::string& at) {
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 1) + " up " + at + "\n";
  }

  // The level's own replay, moved to start where the level was loaded.
  static std::string shifted(const fs::path& solution, long loadFrame, long& last) {
    std::ifstream in(solution);
    std::string line, out;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      long frame = 0;
      words >> frame;
      std::string rest;
      std::getline(words, rest);
      last = frame + loadFrame;
      out += std::to_string(last) + rest + "\n";
    }
    return out;
  }

  // The frame of the first entry `text` after frame `after`; -1 when none.
  static long frameOf(const std::string& log, const std::string& text, long after = -1) {
    std::regex entry("(^|\n) *([0-9]+) info  " + text);
    for (auto m = std::sregex_iterator(log.begin(), log.end(), entry); m != std::sregex_iterator(); ++m)
      if (long frame = std::stol((*m)[2]); frame > after) return frame;
    return -1;
  }

  fs::path dir;
};

TEST_F(FlowRun, MenuToLevelOneWonAndBackToTheListLeavesLevelTwoOpen) {
  const std::string menus = tap(30, kLevelsButton) + tap(60, kLevelOneButton);
  const std::string reach = play(menus, 70);
  const long loaded = frameOf(reach, "Scene loaded: 1 \\(build index 3\\)");
  ASSERT_GT(loaded, 0) << reach;
  fs::remove(dir / "prefs.json");

  long lastMove = 0;
  std::string input = menus + shifted(fs::path(PINSLING_SOURCE_DATA) / "solutions" / "1.txt", loaded, lastMove);
  const long back = lastMove + 120;  // the win panel is up by then
  input += tap(back, kListButton);
  const std::string log = play(input, back + 30);

  const long won = frameOf(log, "YouWin!");
  const long list = frameOf(log, "Scene loaded: LevelSelection \\(build index 1\\)", won);
  EXPECT_GT(frameOf(log, "Scene loaded: MainMenu \\(build index 0\\)"), -1) << log;
  ASSERT_GT(won, loaded) << log;
  ASSERT_GT(list, won) << log;

  ps::Log quiet;
  ps::Preferences saved(dir / "prefs.json", quiet);
  EXPECT_EQ(saved.GetInt("1"), 1) << "level 1 won, so level 2 opens";
  EXPECT_EQ(saved.GetInt("2"), 0);
  EXPECT_EQ(saved.GetInt("LevelNumber"), 0) << "the list turned to level 1's page and forgot it";
}

}  // namespace
