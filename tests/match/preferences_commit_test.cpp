// When saved progress reaches the disk: the writes of one frame of the real
// level list go to the file as one replace at the end of that frame.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/ui/ui.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

// Counts the times a file is replaced by a rename, as the file system sees
// it: no hook into the store is needed, and nothing it does is missed.
class ReplaceCounter {
 public:
  explicit ReplaceCounter(const flow::fs::path& file) : name_(file.filename().string()) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The kernel merges an event into an identical one still unread; the
    // move away from the temporary name between two replaces keeps them
    // apart.
    if (fd_ >= 0) ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~ReplaceCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Replaces since the last call.
  int take() {
    int n = 0;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return n;
      for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((e->mask & IN_MOVED_TO) && e->len > 0 && name_ == e->name) ++n;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

 private:
  std::string name_;
  int fd_ = -1;
};

class PreferencesCommitTest : public ::testing::Test, protected flow::Game {};

TEST_F(PreferencesCommitTest, UnlockAllOnTheLevelListCostsOneReplaceOfTheFile) {
  prefs->SetInt("Stars", 2);
  rt.loadSceneNow("LevelSelection");
  frames(1);
  ReplaceCounter replaces(data / "prefs.json");
  ASSERT_TRUE(replaces.ok());
  frames(1);
  EXPECT_EQ(replaces.take(), 0) << "a frame that changes nothing writes nothing";

  tap(middleOf(*rt.Find("Canvas")->findChild("Header/UnlockAll")));
  ASSERT_EQ(rt.log().count("AllUnlocked"), 1);
  EXPECT_EQ(replaces.take(), 1);
  Log quiet;
  const Preferences saved(data / "prefs.json", quiet);  // reads the disk, as the next start would
  for (int i = 0; i < 250; ++i) ASSERT_EQ(saved.GetInt(std::to_string(i), -1), 1) << i;
  EXPECT_EQ(saved.GetInt("Stars"), 2);
  for (const auto& e : flow::fs::directory_iterator(data)) {
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
  }
}

}  // namespace
}  // namespace ps
