// Sharing on the desktop as a player meets it: a level won through its real
// HUD (the shared LevelHud template), the share button of its win panel
// pressed with the pointer, the screenshot drawn offscreen and written into
// a real user folder, and the desktop's stand-in for the share sheet. The
// player always sees what became of it, in a line on the screen; the text is
// on the clipboard; the log says the truth. On a nearly full disk (a file
// size limit of a few hundred bytes) no part of a picture is left anywhere.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gadgets/pins.h"
#include "platform/render/screen_capture.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"
#include "services/share_notice.h"
#include "tests/support/file_text.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShareText = "I cleared a level of Pin Sling! Can you?";

class DesktopShareTest : public ::testing::Test, protected flow::Game {
 protected:
  void SetUp() override { fs::create_directories(user); }
  ~DesktopShareTest() override { rt.services().system = nullptr; }

  // The session's wiring: pictures in the user folder, the share sheet's
  // stand-in writing into `share`.
  void open(System::Opener opener = {}) {
    system.emplace(rt.log(), std::move(opener));
    system->setPersistentDataPath(user / "pictures");
    auto screenCapture = std::make_unique<ScreenCapture>(rt, system->persistentDataPath());
    rt.services().capture = screenCapture.get();
    rt.addSystem(std::move(screenCapture));
    rt.services().system = &*system;
    android.setShareSheet(desktopShareSheet(rt, *system, share));
  }
  // The main menu first, as a run starts (it brings the screenshot taker),
  // then level 7 won by knocking both its pins, until its win panel shows.
  void winLevel() {
    rt.loadSceneNow("MainMenu");
    rt.LoadScene("7");
    framesUntilScene("7");
    ASSERT_EQ(rt.activeSceneName(), "7");
    frames(2);
    for (const char* pin : {"Pin 1", "Pin 2"}) rt.Find(pin)->GetComponent<Pins>()->ColorChange();
    for (int i = 0; i < 600 && !shareButton(); ++i) frames(1);
    ASSERT_NE(shareButton(), nullptr) << "no win panel with a share button";
    frames(60);  // the panel's entrance
  }
  // The share button of the open win panel: the button that shares.
  Button* shareButton() {
    for (Button* b : rt.liveComponents<Button>())
      for (const UICall& c : b->onClick)
        if (c.method == "ShareScreenshotWithText" && b->gameObject().activeInHierarchy()) return b;
    return nullptr;
  }
  void pressShare() {
    Button* b = shareButton();
    ASSERT_NE(b, nullptr);
    tap(middleOf(b->gameObject()));
  }
  // What the notice says, or nothing when none shows.
  std::optional<std::string> notice() {
    ShareNotice* n = rt.FindObjectOfType<ShareNotice>();
    if (!n || !n->gameObject().activeInHierarchy()) return std::nullopt;
    return n->text();
  }
  bool logged(LogLevel level, const std::string& text) {
    for (const auto& e : rt.log().entries())
      if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
  }
  static std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      out.push_back(it->path().filename().string());
    return out;
  }

  fs::path user = folder.path() / "user";
  fs::path share = user / "share";
  std::optional<System> system;
};

struct Desktop {
  const char* name;
  System::Opener opener;
  const char* logTail;  // how the log line about the share ends
};
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class DesktopShareOpenerTest : public DesktopShareTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(DesktopShareOpenerTest, TheWinPanelsShareButtonSaysWhereItSavedAndPutsTheTextOnTheClipboard) {
  open(GetParam().opener);
  winLevel();
  pressShare();
  frames(3);
  const std::string where = fs::absolute(share).string();
  EXPECT_EQ(notice(), "Saved to " + where);
  EXPECT_EQ(system->clipboardText(), kShareText);
  EXPECT_EQ(ps::testing::slurp(share / "screenshot.png.txt"), std::string(kShareText) + "\n");
  EXPECT_GT(fs::file_size(share / "screenshot.png"), 1000u);
  EXPECT_TRUE(logged(LogLevel::Info, "Share: saved \"" + std::string(kShareText) + "\" with " +
                                         (user / "pictures" / "screenshot.png").string() + " to " + where +
                                         "; the text is on the clipboard; " + GetParam().logTail))
      << rt.log().entries().back().text;
  EXPECT_EQ(errorLines(), 0);
  frames(static_cast<int>(ShareNotice::kSeconds * 60) + 2);
  EXPECT_EQ(notice(), std::nullopt) << "the notice goes after a few seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Share, DesktopShareOpenerTest,
    ::testing::Values(Desktop{"Headless", {}, "nothing opened the folder (nothing here opens links)"},
                      Desktop{"NoFileManager", [](const std::string&) { return System::Opened(false, "xdg-open failed"); },
                              "nothing opened the folder (xdg-open failed)"},
                      Desktop{"FileManager", [](const std::string&) { return true; }, "the folder was opened"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopShareTest, AShareFolderThatCannotBeMadeSaysCouldNotShareAndKeepsTheTextOnTheClipboard) {
  std::ofstream(user / "share") << "a file where the folder would be";
  open();
  winLevel();
  pressShare();
  frames(3);
  const std::optional<std::string> said = notice();
  ASSERT_TRUE(said.has_value());
  EXPECT_TRUE(said->starts_with("Could not share: cannot create folder " + share.string())) << *said;
  EXPECT_EQ(system->clipboardText(), kShareText);
  EXPECT_TRUE(logged(LogLevel::Error, "Share: could not share")) << rt.log().entries().back().text;
  EXPECT_EQ(ps::testing::slurp(user / "share"), "a file where the folder would be");
}

// Writes beyond `bytes` fail as on a full disk (with EFBIG rather than
// ENOSPC) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST_F(DesktopShareTest, OnANearlyFullDiskTheGKeyAndTheShareLeaveNoPartOfAPictureAndSaySo) {
  open();
  winLevel();
  const fs::path pictures = user / "pictures";
  const int number = prefs->GetInt("number");
  {
    FileSizeLimit nearlyFull(512);
    key(Key::G);
    frames(1);
    pressShare();
    frames(5);
  }
  EXPECT_TRUE(filesIn(pictures).empty()) << "nothing, not a part of a picture: " << filesIn(pictures).front();
  EXPECT_EQ(prefs->GetInt("number"), number + 1) << "counted all the same";
  const std::string shot = (pictures / ("PinSling_ScreenShot-540X1080-" + std::to_string(number) + ".png")).string();
  int pictureErrors = 0;
  for (const auto& e : rt.log().entries())
    pictureErrors += e.level == LogLevel::Error && e.text.starts_with("picture ");
  EXPECT_EQ(pictureErrors, 2) << "one line for each picture";
  EXPECT_TRUE(logged(LogLevel::Error, "picture " + shot + " not written: cannot write " + shot + "."));
  EXPECT_TRUE(logged(LogLevel::Error, "File too large"));
  const std::optional<std::string> said = notice();
  ASSERT_TRUE(said.has_value());
  EXPECT_TRUE(said->starts_with("Could not share: picture " + (pictures / "screenshot.png").string() + " not written"))
      << *said;
  EXPECT_FALSE(fs::exists(share)) << "nothing was shared";
  frames(10);
  int started = 0;
  for (const auto& c : android.calls()) started += c.method == "startActivity";
  EXPECT_EQ(started, 0);

  // With room again, the next share goes through.
  pressShare();
  frames(3);
  EXPECT_EQ(notice(), "Saved to " + fs::absolute(share).string());
}

}  // namespace
}  // namespace ps
