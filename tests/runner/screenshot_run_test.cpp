// A run of the program takes its screenshots into the user folder, which
// --user-dir moves, and the shared picture and text land in its share folder.
// A picture that cannot be written says so once and leaves nothing behind;
// a damaged picture of the data folder is reported in the game's own words.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Adds to the program-run fixture what the tests below share. Each run in this file gets
// `dir`/user as its user folder, so the pictures and share checks look there.
class ScreenshotRunTest : public ps::testing::ProgramRunTest {
 protected:
  // The temporary stream closes at the end of its statement, so the replay is complete on disk
  // before the program starts. It replaces any input.txt left by an earlier step. `scene` goes
  // into the command unquoted and so has to be a single plain word.
  Result play(const std::string& scene, const std::string& replay, int frames) {
    std::ofstream(dir / "input.txt") << replay;
    return run("'" PINSLING_BINARY "' --headless --data " + quoted(PINSLING_SOURCE_DATA) + " --user-dir " +
               quoted(dir / "user") + " --scene " + scene + " --input " + quoted(dir / "input.txt") + " --frames " +
               std::to_string(frames));
  }
  // Everything in `folder` whose name ends in `suffix`.
  static std::vector<fs::path> filesEndingIn(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> out;
    // With the error code, a missing folder gives an empty list instead of an exception. The kill
    // test needs that, as it asks for the pictures before the first one exists. An empty suffix
    // matches every name, which turns the call into a check that a folder is empty.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().ends_with(suffix)) out.push_back(it->path());
    return out;
  }
};

// A PNG file that was written to its end: it closes with the IEND chunk.
bool isWholePNG(const fs::path& file) {
  // Only the two ends are compared: the PNG signature in front and the closing chunk behind. A
  // file cut anywhere, even by one byte, lacks the second.
  const std::string bytes = ps::testing::slurp(file);
  // Four letters of chunk type and the four bytes of its checksum. IEND carries no data, so these
  // eight bytes are the same in every PNG.
  static const std::string kEnd("IEND\xAE\x42\x60\x82", 8);
  return bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.ends_with(kEnd);
}

// One way for a screenshot path to fail. `why` is the system's wording of the error and may stand
// anywhere in the reported line.
struct UnwritableShot {
  const char* name;
  const char* path;  // under the test's folder unless absolute
  const char* why;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const UnwritableShot& c, std::ostream* os) { *os << c.name; }

// ScreenshotRunTest already is a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnwritableShotTest : public ScreenshotRunTest, public ::testing::WithParamInterface<UnwritableShot> {};

TEST_P(UnwritableShotTest, SaysSoOnceLeavesNothingAndExitsWithOne) {
  const UnwritableShot& c = GetParam();
  std::ofstream(dir / "a-file") << "not a folder";
  fs::create_directory(dir / "a-folder");
  // "/dev/full" is used as it stands, while "a-file/shot.png" becomes a path inside `dir`.
  const fs::path shot = fs::path(c.path).is_absolute() ? fs::path(c.path) : dir / c.path;
  Result r = run("'" PINSLING_BINARY "' --headless --frames 2 --data " + quoted(PINSLING_SOURCE_DATA) +
                 " --user-dir " + quoted(dir / "user") + " --screenshot " + quoted(shot));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.starts_with("pinsling: picture " + shot.string() + " not written: ")) << r.err;
  EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The listing does not descend, so `dir` and a-folder are looked at separately.
  EXPECT_TRUE(filesEndingIn(dir, ".tmp").empty());
  EXPECT_TRUE(filesEndingIn(dir / "a-folder", "").empty());
}

// /dev/full is a Linux device that can be opened but refuses each write for lack of space. The
// second path runs through a plain file, and the third names a folder that already exists.
INSTANTIATE_TEST_SUITE_P(
    Runner, UnwritableShotTest,
    ::testing::Values(UnwritableShot{"FullDevice", "/dev/full", "No space left on device"},
                      UnwritableShot{"InsideAFile", "a-file/shot.png", "Not a directory"},
                      UnwritableShot{"OverAFolder", "a-folder", "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// Six rounds start the game, kill it amid its captures and check that each .png is complete. A
// leftover .tmp is tolerated until a run that ends normally has had the chance to remove it.
TEST_F(ScreenshotRunTest, AKillDuringGKeyCapturesLeavesNoPartOfAPictureAndTheNextRunSweepsIt) {
  std::string presses;
  // One press for each of the 20000 frames asked for below, so captures go on for as long as the
  // game lives.
  for (int f = 1; f <= 20000; ++f) presses += std::to_string(f) + " key G\n";
  std::ofstream(dir / "input.txt") << presses;
  const fs::path pictures = dir / "user" / "pictures";
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Pictures pile up over the rounds, so each round counts from what is already there.
    const std::size_t before = filesEndingIn(pictures, ".png").size();
    // Forked by hand because the test needs the process id to kill it. If execl returns, it has
    // failed, and _exit then ends the child without running the test program's own exit handlers.
    const pid_t game = ::fork();
    if (game == 0) {
      const std::string out = (dir / "run.out").string();
      std::freopen(out.c_str(), "w", stdout);
      std::freopen(out.c_str(), "w", stderr);
      ::execl(PINSLING_BINARY, PINSLING_BINARY, "--headless", "--data", PINSLING_SOURCE_DATA, "--user-dir",
              (dir / "user").c_str(), "--scene", "Launchers", "--input", (dir / "input.txt").c_str(), "--frames",
              "20000", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Killed once it has written a few more, at a moment of its own.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Round 0 waits for 2 new pictures and polls every 200 microseconds; round 5 waits for 7 and
    // polls every 1700. The differing pace moves the kill to other points of a write. After 60
    // seconds the kill comes regardless.
    while (filesEndingIn(pictures, ".png").size() < before + 2 + round && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(200 + 300 * round));
    ::kill(game, SIGKILL);
    // Waiting reaps the child and makes sure it has stopped writing before the folder is read.
    int status = 0;
    ::waitpid(game, &status, 0);
    for (const fs::path& p : filesEndingIn(pictures, ".png")) EXPECT_TRUE(isWholePNG(p)) << p;
  }
  // Replaces the long script with a single press and runs to a normal end.
  Result r = play("Launchers", "1 key G\n", 3);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(filesEndingIn(pictures, ".tmp").empty()) << "left by the killed runs";
  for (const fs::path& p : filesEndingIn(pictures, ".png")) EXPECT_TRUE(isWholePNG(p)) << p;
}

// `damage` is a plain function pointer, so the lambdas passed below must capture nothing.
struct DamagedPicture {
  const char* name;
  // What is done to a good PNG file's bytes.
  std::string (*damage)(std::string);
};

void PrintTo(const DamagedPicture& c, std::ostream* os) { *os << c.name; }

class DamagedPictureTest : public ScreenshotRunTest, public ::testing::WithParamInterface<DamagedPicture> {};

// Builds a small data folder whose one scene shows the damaged picture. The run must still exit
// with 0 and write a whole screenshot.
TEST_P(DamagedPictureTest, IsReportedInOneLineOfTheGamesOwnAndTheRunGoesOn) {
  const fs::path data = dir / "data";
  fs::create_directories(data / "scenes");
  fs::create_directories(data / "art");
  const std::string good = ps::testing::slurp(fs::path(PINSLING_SOURCE_DATA) / "art" / "app_icon.png");
  std::ofstream(data / "art" / "damaged.png", std::ios::binary) << GetParam().damage(good);
  // The run below names no scene, so this list is what leads it to "Shown".
  std::ofstream(data / "scenes" / "build.json") << R"({"scenes": ["Shown"]})";
  std::ofstream(data / "scenes" / "Shown.json") << R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "damaged.png", "size": [2, 2]}]}]})";
  Result r = run("'" PINSLING_BINARY "' --headless --frames 2 --data " + quoted(data) + " --user-dir " +
                 quoted(dir / "user") + " --screenshot " + quoted(dir / "shot.png"));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string file = (data / "art" / "damaged.png").string();
  EXPECT_TRUE(r.err.starts_with("pinsling: " + file + ": cannot be read as a picture (")) << r.err;
  // Two frames are run, so a report repeated per frame would fail here.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.find("libpng"), std::string::npos) << r.err;
  EXPECT_TRUE(isWholePNG(dir / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, DamagedPictureTest,
    ::testing::Values(DamagedPicture{"CutShort", [](std::string png) { return png.substr(0, png.size() / 2); }},
                      DamagedPicture{"Garbled",
                                     [](std::string png) {
                                       // Flips bits in every seventh byte from a third to half of
                                       // the file, keeping the length and the signature. In a file
                                       // of 1200 bytes these are offsets 400, 407 and so on up to
                                       // 596.
                                       for (std::size_t i = png.size() / 3; i < png.size() / 2; i += 7) png[i] ^= 0x5A;
                                       return png;
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve frames leave room for both presses. The numbers start at 0 because the user folder holds
// no pictures yet.
TEST_F(ScreenshotRunTest, TheGKeyWritesANumberedPictureIntoTheUserFoldersPictures) {
  Result r = play("Launchers", "5 key G\n9 key G\n", 12);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "user" / "pictures" / "PinSling_ScreenShot-540X960-0.png"));
  EXPECT_TRUE(fs::is_regular_file(dir / "user" / "pictures" / "PinSling_ScreenShot-540X960-1.png"));
}

TEST_F(ScreenshotRunTest, AWonLevelsShareLandsInTheShareFolderAndIsOnlyLoggedHeadless) {
  std::ifstream solution(fs::path(PINSLING_SOURCE_DATA) / "solutions" / "SwipeKick.txt");
  // The empty braces are the end-of-stream iterator, so this reads the whole file.
  std::string replay((std::istreambuf_iterator<char>(solution)), {});
  // The share button at the win panel's top right, on the 540 x 960 screen.
  replay += "700 down 455 695\n701 up 455 695\n";
  // The click at frame 700 only works if the solution has won and the panel is up by then; the
  // frames up to 720 leave time for the share. A longer solution needs both numbers raised.
  Result r = play("SwipeKick", replay, 720);
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path share = dir / "user" / "share";
  EXPECT_TRUE(fs::is_regular_file(share / "screenshot.png")) << r.out;
  EXPECT_NE(r.out.find("Would open file://" + fs::absolute(share).string()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; the text is on the clipboard; nothing opened the folder (nothing here opens links)"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace ps
