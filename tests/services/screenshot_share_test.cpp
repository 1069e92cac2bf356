// Screenshots on a key and sharing a screenshot with a text, through the real
// runtime and scene files, a real preferences file, real PNG files written by
// the offscreen renderer, and the desktop stand-in for the Android activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/render/screen_capture.h"
#include "platform/system/share_folder.h"
#include "platform/system/system.h"
#include "runner/driver.h"
#include "tests/support/screen.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Each test puts a GameRun on a temporary user folder, loads a fixture scene, plays whole frames,
// and judges the run by what it leaves: picture files, the stored number, the recorded Android
// calls and the log. The G key numbers its pictures, while a share reuses one fixed file name. A
// share spans several frames, since the activity starts only once the new picture exists, so the
// tests play frames between asking and checking.
const std::string kScenes = PINSLING_TEST_DATA "/services/scenes/";

// One run of the game on the user folder `user`, as the runner sets it up.
struct GameRun {
  // The opener given to the system records each address in `opened` and reports success, so no
  // real program is launched.
  GameRun(const fs::path& user, ps::testing::Screen screen = {540, 960})
      : rt({.dataDir = PINSLING_TEST_DATA "/game",
            .seed = 1,
            .screenWidth = screen.width,
            .screenHeight = screen.height,
            .prefsFile = user / "prefs.json",
            .android = true}),
        system(rt.log(), [this](const std::string& url) { return opened.push_back(url), true; }) {
    system.setPersistentDataPath(user / "pictures");
    auto screenCapture = std::make_unique<ScreenCapture>(rt, system.persistentDataPath());
    // The raw pointer is taken before the move, because the runtime owns the capture from the next
    // line on. Tests use it to put the service back after removing it.
    capture = screenCapture.get();
    rt.addSystem(std::move(screenCapture));
    rt.services().system = &system;
    rt.services().capture = capture;
  }
  // The services hold plain pointers to members, and `system` is destroyed before `rt`, so they
  // are cleared while everything still lives.
  ~GameRun() { rt.services() = {}; }
  // The frame after the request lets the scene change take effect before the caller goes on.
  void load(const std::string& scene) {
    rt.LoadScene(kScenes + scene + ".json");
    play.frames(1);
  }
  int startedActivities() const {
    int n = 0;
    for (const auto& c : android.calls()) n += c.method == "startActivity";
    return n;
  }

  // Order matters from here down: `prefs` and `android` refer into `rt`, `system` is built with
  // its log, and `play` drives it, so `rt` must be made first and go last.
  GameRuntime rt;
  Preferences& prefs = *rt.prefs();
  DesktopAndroidBridge& android = *rt.android();
  std::vector<std::string> opened;
  System system;
  ScreenCapture* capture = nullptr;
  runner::Driver play{rt, [this] { android.poll(); }};
};

// Gives an empty list when the folder was never made. The names are sorted because a directory is
// read in no fixed order.
std::vector<std::string> pictures(const fs::path& user) {
  std::vector<std::string> out;
  if (!fs::is_directory(user / "pictures")) return out;
  for (const auto& e : fs::directory_iterator(user / "pictures")) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

struct NameCase {
  ps::testing::Screen screen;
  int number;  // "number" before the press
  const char* file;
};

class ScreenshotNameTest : public ::testing::TestWithParam<NameCase> {};

// The file carries the number from before the press and the preference moves on by one: with 4
// stored, the name ends in -4 and 5 is kept. Comparing the whole list also rules out a second
// file.
TEST_P(ScreenshotNameTest, NamesThePictureFromTheScreenAndTheNumber) {
  const NameCase& c = GetParam();
  ps::testing::TempFolder user{"pinsling-shots"};
  GameRun run(user, c.screen);
  run.rt.loadSceneNow(kScenes + "screenshots.json");
  run.prefs.SetInt("number", c.number);
  run.play.frames(1);
  run.play.key(Key::G);
  EXPECT_EQ(pictures(user), std::vector<std::string>{c.file});
  EXPECT_EQ(run.prefs.GetInt("number"), c.number + 1);
}

// The screen's shape names each case, so two cases with the same screen would clash.
INSTANTIATE_TEST_SUITE_P(Screenshot, ScreenshotNameTest,
                         ::testing::Values(NameCase{{1080, 1920}, 4, "PinSling_ScreenShot-1080X1920-4.png"},
                                           NameCase{{540, 960}, 0, "PinSling_ScreenShot-540X960-0.png"}),
                         [](const auto& info) { return ps::testing::screenName(info.param.screen); });

// The inner block ends the first run before the second opens the same preferences file. Pictures 0
// and 1 come from the first run, the latter in a scene loaded afterwards, and 2 shows that the
// count was read back.
TEST(Screenshot, TheNumberRisesAcrossScenesAndRuns) {
  ps::testing::TempFolder user{"pinsling-shots"};
  {
    GameRun run(user);
    run.rt.loadSceneNow(kScenes + "screenshots.json");
    run.play.frames(1);
    run.play.key(Key::G);
    run.load("plain");
    run.play.key(Key::G);
    EXPECT_EQ(run.rt.activeSceneName(), "plain");
  }
  GameRun next(user);
  next.rt.loadSceneNow(kScenes + "screenshots.json");
  next.play.frames(1);
  next.play.key(Key::G);
  EXPECT_EQ(pictures(user), (std::vector<std::string>{"PinSling_ScreenShot-540X960-0.png",
                                                      "PinSling_ScreenShot-540X960-1.png",
                                                      "PinSling_ScreenShot-540X960-2.png"}));
}

TEST(Screenshot, ThreeLoadsOfItsSceneStillTakeOnePicturePerPress) {
  ps::testing::TempFolder user{"pinsling-shots"};
  GameRun run(user);
  run.rt.loadSceneNow(kScenes + "screenshots.json");
  run.play.frames(1);
  run.load("screenshots");
  run.load("screenshots");
  run.play.frames(2);
  run.play.key(Key::G);
  EXPECT_EQ(pictures(user).size(), 1u);
  // The file count alone could miss copies writing over one another's picture; three takers
  // answering one press would leave the number at 3.
  EXPECT_EQ(run.prefs.GetInt("number"), 1);
}

class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.rt.loadSceneNow(kScenes + "screenshots.json");
    run.play.frames(1);
  }
  void share(const std::string& text) { run.rt.SendMessage("Sharer", "ShareScreenshotWithText", text); }
  fs::path picture() const { return user / "pictures" / "screenshot.png"; }

  // Declared before `run`, so the folder exists when the game opens its files and is removed only
  // after the game has gone.
  ps::testing::TempFolder user{"pinsling-share"};
  GameRun run{user};
};

TEST_F(ShareTest, SendsAFreshPictureAndTheTextThroughTheChooser) {
  fs::create_directories(user / "pictures");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // share begins.
  std::ofstream(picture()) << "an older picture";
  share("I won level 3!");
  EXPECT_FALSE(fs::exists(picture())) << "the older picture goes before the new one is taken";
  run.play.frames(10);
  ASSERT_TRUE(fs::exists(picture()));
  // The older text is 16 bytes long, so passing 100 needs newly written content.
  EXPECT_GT(fs::file_size(picture()), 100u) << "a PNG, not the older file";
  using Call = DesktopAndroidBridge::Call;
  const std::string path = picture().string();
  // The whole list is compared, so an extra, missing or reordered call fails. Names in angle
  // brackets stand for objects returned by earlier calls, such as the parsed address passed on as
  // the stream.
  const std::vector<Call> expected{
      {"android.content.Intent", "<init>", {}},
      {"new android.content.Intent", "setAction", {"android.content.Intent.ACTION_SEND"}},
      {"android.net.Uri", "parse", {"file://" + path}},
      {"new android.content.Intent", "putExtra", {"android.content.Intent.EXTRA_STREAM", "<parse of android.net.Uri>"}},
      {"new android.content.Intent", "setType", {"image/png"}},
      {"new android.content.Intent", "putExtra", {"android.content.Intent.EXTRA_TEXT", "I won level 3!"}},
      {"android.content.Intent", "createChooser", {"<new android.content.Intent>", ""}},
      {"currentActivity", "startActivity", {"<createChooser of android.content.Intent>"}},
  };
  EXPECT_EQ(run.android.calls(), expected);
  EXPECT_EQ(run.android.liveHandles(), 0u) << "every handle let go";
  EXPECT_TRUE(run.rt.log().contains("Share: would share \"I won level 3!\" with " + path));
}

TEST_F(ShareTest, OnTheDesktopThePictureAndTextGoToTheShareFolderWhichIsOpened) {
  const fs::path folder = user / "share";
  // The sheet holds `folder` by reference, so the share has to finish within this test's own
  // frames.
  run.android.setShareSheet([&](const std::string& pic, const std::string& text) {
    shareToFolder(pic, text, folder, run.system, run.rt.log());
  });
  share("");
  run.play.frames(10);
  ASSERT_TRUE(fs::exists(folder / "screenshot.png"));
  std::ifstream note(folder / "screenshot.png.txt");
  std::string text((std::istreambuf_iterator<char>(note)), {});
  EXPECT_EQ(text, "\n") << "an empty text is shared too";
  EXPECT_EQ(run.opened, std::vector<std::string>{"file://" + fs::absolute(folder).string()});
}

TEST_F(ShareTest, APictureThatNeverAppearsHoldsNothingUpAndSharesNothing) {
  run.rt.services().capture = nullptr;  // nothing will write the file
  share("lost");
  // At a 60th of a second each, these 300 frames and the one in SetUp come to about 5.02 seconds,
  // just past the bound below; game time moving on shows that the wait does not block the loop.
  run.play.frames(300);
  EXPECT_GT(run.rt.time().time, 5.0);
  EXPECT_EQ(run.startedActivities(), 0);
  run.load("plain");
  run.play.frames(5);
  EXPECT_EQ(run.rt.activeSceneName(), "plain");
  run.rt.services().capture = run.capture;
  std::ofstream(picture()) << "late";
  run.play.frames(5);
  EXPECT_EQ(run.startedActivities(), 0) << "the share ended with its scene";
}

TEST_F(ShareTest, AnActivityThatFailsSharesNothingAndTheGameGoesOn) {
  run.android.setFault(DesktopAndroidBridge::Fault::NoActivity);
  share("text");
  run.play.frames(10);
  EXPECT_EQ(run.startedActivities(), 0);
  // The handles made before the failure must be released on this path too.
  EXPECT_EQ(run.android.liveHandles(), 0u);
  run.play.key(Key::G);
  // The number goes from 0 to 1 by the key press alone, as a share does not count its picture.
  EXPECT_EQ(run.prefs.GetInt("number"), 1);
}

}  // namespace
}  // namespace ps
