// The manual page lists the same options as the game's own --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/program_run.h"

namespace {

using ps::testing::ProgramRunTest;

std::set<std::string> optionsIn(const std::string& text) {
  std::set<std::string> found;
  const std::regex option("(^|[^a-z-])(--?[a-z][a-z-]*)");
  for (auto m = std::sregex_iterator(text.begin(), text.end(), option); m != std::sregex_iterator(); ++m)
    found.insert((*m)[2]);
  return found;
}

// roff writes a minus as \-; the options are read as a reader sees them.
std::string asRead(std::string roff) {
  for (auto at = roff.find("\\-"); at != std::string::npos; at = roff.find("\\-", at)) roff.erase(at, 1);
  return roff;
}

class ManPage : public ProgramRunTest {};

TEST_F(ManPage, ListsExactlyTheOptionsOfHelp) {
  Result help = run(quoted(PINSLING_BINARY) + " --help");
  ASSERT_EQ(help.code, 0) << help.err;
  const std::string page = asRead(slurp(PINSLING_SOURCE_DIR "/packaging/pinsling.6"));
  const std::string options = page.substr(page.find(".SH OPTIONS"), page.find(".SH ENVIRONMENT") - page.find(".SH OPTIONS"));
  EXPECT_EQ(optionsIn(options), optionsIn(help.out));
}

}  // namespace
