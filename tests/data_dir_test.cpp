// Where the game finds its data: --data, then PINSLING_DATA, then
// share/pinsling beside its bin folder, which the build folder has too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/program_run.h"

namespace {

namespace fs = std::filesystem;
using ps::testing::ProgramRunTest;

const fs::path kBuilt = PINSLING_BINARY;
const fs::path kLinkInBuild = fs::path(PINSLING_BUILD_DIR) / "pinsling";
const std::string kRunnerData = PINSLING_TEST_DATA "/runner";

struct Lookup {
  const char* name;
  fs::path program;
  std::string env;   // shell assignments before the program
  std::string args;  // after --headless --frames 1
  int code;
  std::string says;  // on stderr; empty: nothing there
};

class DataLookup : public ProgramRunTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(DataLookup, FindsTheRightFolderOrSaysWhichIsMissing) {
  const Lookup& c = GetParam();
  Result r = run("cd " + quoted(dir) + " && " + c.env + " " + quoted(c.program) + " --user-dir " + quoted(dir) +
                 " --headless --frames 1 " + c.args);
  EXPECT_EQ(r.code, c.code) << r.err;
  if (c.says.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// The runner's tiny scene exists only in its test data, the level only in the
// game's: which one starts shows which folder was taken.
INSTANTIATE_TEST_SUITE_P(
    Runner, DataLookup,
    ::testing::Values(
        Lookup{"BuildFolderUsesTheSourceData", kBuilt, "", "--scene 1", 0, ""},
        Lookup{"LinkInTheBuildFolderToo", kLinkInBuild, "", "--scene 1", 0, ""},
        Lookup{"EnvironmentOverride", kBuilt, "PINSLING_DATA='" + kRunnerData + "'", "--scene tiny", 0, ""},
        Lookup{"EmptyEnvironmentIsUnset", kBuilt, "PINSLING_DATA=", "--scene 1", 0, ""},
        Lookup{"OptionBeforeEnvironment", kBuilt, "PINSLING_DATA=/nonexistent",
               "--data '" + kRunnerData + "' --scene tiny", 0, ""},
        Lookup{"MissingOptionFolder", kBuilt, "", "--data /nonexistent/data", 1,
               "data folder \"/nonexistent/data\" does not exist"},
        Lookup{"MissingEnvironmentFolder", kBuilt, "PINSLING_DATA=/nonexistent/data", "", 1,
               "data folder \"/nonexistent/data\" (from PINSLING_DATA) does not exist"}),
    [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

}  // namespace
