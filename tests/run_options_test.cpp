// The runner's command line read in the GNU way, and the option table that
// the parser, --help, docs/running.md and the README all follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runner/run_options.h"

namespace ps::runner {
namespace {

namespace fs = std::filesystem;

// Passes word lists to parseOptions() as main would and checks either the resulting RunOptions or
// the exact text of the UsageError. parsed() puts the program's name in front, since the first
// word is not an option, and refusal() builds on it, giving "parsed" when nothing was thrown. The
// second half compares two sets of spellings, one from optionTable() and one picked out of each
// markdown document, so an option added, dropped or respelled on one side alone fails.
RunOptions parsed(std::vector<const char*> words) {
  words.insert(words.begin(), "pinsling");
  return parseOptions(static_cast<int>(words.size()), words.data());
}

std::string refusal(std::vector<const char*> words) {
  try {
    parsed(std::move(words));
  } catch (const UsageError& e) {
    return e.what();
  }
  return "parsed";
}

TEST(RunOptions, AValueIsTheNextWordOrFollowsAnEqualsSign) {
  const RunOptions apart = parsed({"--scene", "2", "--frames", "600", "--input", "in.txt", "--prefs", "p.json",
                                   "--user-dir", "u", "--seed", "7", "--screen", "120x200", "--screenshot", "s.png",
                                   "--data", "d", "--headless", "--verbose"});
  const RunOptions joined = parsed({"--scene=2", "--frames=600", "--input=in.txt", "--prefs=p.json", "--user-dir=u",
                                    "--seed=7", "--screen=120x200", "--screenshot=s.png", "--data=d", "--headless",
                                    "--verbose"});
  // Compares the options as a whole, so the checks of single fields below need only one of the
  // two.
  EXPECT_EQ(apart, joined);
  EXPECT_EQ(joined.frames, 600);
  EXPECT_EQ(joined.seed, 7u);
  EXPECT_EQ(joined.width, 120);
  EXPECT_EQ(joined.height, 200);
  EXPECT_EQ(joined.userDir, "u");
  EXPECT_TRUE(joined.headless);
  // The value is taken whole, even when it looks like an option or holds '='.
  EXPECT_EQ(parsed({"--scene", "--headless"}).scene, "--headless");
  EXPECT_EQ(parsed({"--scene=a=b"}).scene, "a=b");
}

struct Refused {
  const char* name;
  std::vector<const char*> words;
  const char* says;
};

class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, SaysWhatIsWrong) { EXPECT_EQ(refusal(GetParam().words), GetParam().says); }

// An unknown name is reported before a missing value: "--fra" alone gets the same message as
// "--fra" with a value after it. A switch takes no "=", so the message quotes the whole word
// "--headless=1".
INSTANTIATE_TEST_SUITE_P(
    RunOptions, RefusedCommandLine,
    ::testing::Values(
        Refused{"EmptyValueAfterEquals", {"--frames="}, "--frames needs a value, not an empty one"},
        Refused{"BadValueAfterEquals", {"--frames=ten"}, "--frames wants a whole number from 0 to 1000000000, not \"ten\""},
        Refused{"ScreenAfterEquals", {"--screen=540"}, "--screen wants WIDTHxHEIGHT such as 540x960, not \"540\""},
        // A script that abbreviates breaks once another option of the same start is added.
        Refused{"Abbreviation", {"--fra", "10"}, "unknown option \"--fra\""},
        Refused{"AbbreviationWithoutItsValue", {"--fra"}, "unknown option \"--fra\""},
        Refused{"SwitchGivenAValue", {"--headless=1"}, "unknown option \"--headless=1\""},
        Refused{"WordAfterTheOptions", {"--headless", "extra", "--verbose"}, "unknown option \"extra\""},
        Refused{"UnknownShortOption", {"-x"}, "unknown option \"-x\""},
        Refused{"MissingValueAtTheEnd", {"--headless", "--seed"}, "--seed needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunOptions, DoubleDashEndsTheOptions) {
  EXPECT_TRUE(parsed({"--headless", "--"}).headless);
  // After "--" even a known option is a plain word, and the runner takes no plain words.
  EXPECT_EQ(refusal({"--", "--headless"}), "unknown option \"--headless\"");
}

// --- the table and the documents that list it ---------------------------------

std::set<std::string> tableSpellings() {
  std::set<std::string> out;
  for (const OptionSpec& o : optionTable()) out.insert(spelling(o));
  return out;
}

// The options a markdown table lists: the `--...` spans of the first cell
// of every row.
std::set<std::string> documentedSpellings(const fs::path& file) {
  std::ifstream in(file);
  std::set<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("| `--")) continue;
    // Takes what lies between the first two bars: for "| `--aa` | text |" the second bar is at 9,
    // so 8 characters from index 1 give " `--aa` ". With no second bar the count stays huge and
    // the rest of the line is taken.
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      const std::size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string span = cell.substr(open + 1, close - open - 1);
      // The span is kept whole, so whatever stands inside the backticks beside the name must match
      // spelling() to the letter. Spans with a single dash are passed over.
      if (span.starts_with("--")) out.insert(span);
      // Moves on to the closing backtick, so the next search finds the start of another span;
      // otherwise the text between two spans would be read as one.
      open = close;
    }
  }
  return out;
}

class OptionDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(OptionDocument, ListsEveryOptionOfTheTableAndNoOther) {
  // Two steps up from the test data folder, /x/tests/data giving /x/docs/running.md. A slash at
  // the end of the macro would use up one of the steps.
  const fs::path file = fs::path(PINSLING_TEST_DATA).parent_path().parent_path() / GetParam();
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_EQ(documentedSpellings(file), tableSpellings()) << file;
}

INSTANTIATE_TEST_SUITE_P(RunOptions, OptionDocument, ::testing::Values("docs/running.md", "README.md"),
                         [](const auto& info) {
                           // GoogleTest wants unique names without dots, slashes or dashes:
                           // "docs/running.md" becomes "running". Two documents with the same stem
                           // would clash.
                           std::string name = fs::path(info.param).stem().string();
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace ps::runner
