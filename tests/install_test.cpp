// The game as `cmake --install` lays it out under a fresh prefix, run from
// elsewhere on the data it finds by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/program_run.h"

namespace {

namespace fs = std::filesystem;
using ps::testing::logsAnError;

class InstallTest : public ps::testing::ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    prefix = dir / "prefix";
    Result r = run(quoted(PINSLING_CMAKE) + " --install " + quoted(PINSLING_BUILD_DIR) + " --prefix " + quoted(prefix));
    ASSERT_EQ(r.code, 0) << r.out << r.err;
  }

  // A few frames of a level, headless, started from `cwd`.
  Result play(const fs::path& cwd, const std::string& env = "") {
    return run("cd " + quoted(cwd) + " && " + env + " " + quoted(prefix / "bin" / "pinsling") + " --user-dir " +
               quoted(dir / "user") + " --headless --scene 1 --frames 30");
  }

  fs::path prefix;
};

TEST_F(InstallTest, PlaysALevelFromAnyFolder) {
  for (const fs::path& cwd : {dir, fs::path("/"), prefix / "bin"}) {
    Result r = play(cwd);
    EXPECT_EQ(r.code, 0) << cwd << ": " << r.err;
    EXPECT_EQ(r.err, "") << cwd;
    EXPECT_FALSE(logsAnError(r.out)) << cwd << ": " << r.out;
  }
}

// Nothing of the source tree is compiled in: without its share/pinsling the
// installed game stops and names the place it looked, and PINSLING_DATA
// points it at data anywhere else.
TEST_F(InstallTest, MovedDataIsFoundOnlyThroughTheEnvironment) {
  const fs::path moved = dir / "moved-data";
  fs::rename(prefix / "share" / "pinsling", moved);
  Result lost = play(dir);
  EXPECT_EQ(lost.code, 1);
  EXPECT_NE(lost.err.find("no data folder: \"" + (prefix / "share" / "pinsling").string() + "\""), std::string::npos)
      << lost.err;

  Result found = play(dir, "PINSLING_DATA=" + quoted(moved));
  EXPECT_EQ(found.code, 0) << found.err;
  EXPECT_FALSE(logsAnError(found.out)) << found.out;
}

TEST_F(InstallTest, PutsWhatADesktopReadsWhereItLooks) {
  const std::string id = PINSLING_APP_ID;
  const fs::path share = prefix / "share";
  std::vector<fs::path> files = {share / "applications" / (id + ".desktop"),
                                 share / "metainfo" / (id + ".metainfo.xml"),
                                 share / "icons" / "hicolor" / "scalable" / "apps" / (id + ".svg"),
                                 share / "man" / "man6" / "pinsling.6",
                                 share / "doc" / "pinsling" / "LICENSE",
                                 share / "pinsling" / "art" / "app_icon.png"};
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
    files.push_back(share / "icons" / "hicolor" / size / "apps" / (id + ".png"));
  for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

}  // namespace
