// A run of the program takes its screenshots into the user folder, which
// --user-dir moves, and the shared picture and text land in its share folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class ScreenshotRunTest : public ps::testing::ProgramRunTest {
 protected:
  Result play(const std::string& scene, const std::string& replay, int frames) {
    std::ofstream(dir / "input.txt") << replay;
    return run("'" PINSLING_BINARY "' --headless --data " + quoted(PINSLING_SOURCE_DATA) + " --user-dir " +
               quoted(dir / "user") + " --scene " + scene + " --input " + quoted(dir / "input.txt") + " --frames " +
               std::to_string(frames));
  }
};

TEST_F(ScreenshotRunTest, TheGKeyWritesANumberedPictureIntoTheUserFoldersPictures) {
  Result r = play("Launchers", "5 key G\n9 key G\n", 12);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "user" / "pictures" / "PinSling_ScreenShot-540X960-0.png"));
  EXPECT_TRUE(fs::is_regular_file(dir / "user" / "pictures" / "PinSling_ScreenShot-540X960-1.png"));
}

TEST_F(ScreenshotRunTest, AWonLevelsShareLandsInTheShareFolderAndIsOnlyLoggedHeadless) {
  std::ifstream solution(fs::path(PINSLING_SOURCE_DATA) / "solutions" / "SwipeKick.txt");
  std::string replay((std::istreambuf_iterator<char>(solution)), {});
  // The share button at the win panel's top right, on the 540 x 960 screen.
  replay += "700 down 455 695\n701 up 455 695\n";
  Result r = play("SwipeKick", replay, 720);
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path share = dir / "user" / "share";
  EXPECT_TRUE(fs::is_regular_file(share / "screenshot.png")) << r.out;
  EXPECT_NE(r.out.find("Would open file://" + fs::absolute(share).string()), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ps
