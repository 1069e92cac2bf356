// The game executable and its saved-progress file: a --prefs path that is no
// file is refused untouched, and a game asked to stop by a signal ends through
// its normal exit, saving on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/io/preferences.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using ps::testing::slurp;

// Runs the real game as a child process and judges it from outside, by its wait status, its stderr
// and the files it leaves. start() forks and executes the binary with its output sent to files in
// the test's own folder; waitFor() polls the returned process id and collects it, by force once
// the limit is over. The output files and the saved progress are read after the child has ended,
// when they no longer change.
class PrefsRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "user");
  }

  // Starts the game on the shipped data, its output going to files in `dir`.
  pid_t start(const fs::path& prefs, std::vector<std::string> args) {
    std::vector<std::string> all = {PINSLING_BINARY, "--data", PINSLING_SOURCE_DATA, "--prefs", prefs.string(),
                                    "--user-dir", (dir / "user").string(), "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    pid_t pid = ::fork();
    if (pid == 0) {
      int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // Emptied at each start, so when one test starts the game twice, the second check sees no
      // lines of the first run.
      int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int in = ::open("/dev/null", O_RDONLY);
      // Leaves the child at once, without running the exit handlers or flushing the buffers copied
      // from the test process. 126 here and 127 after a failed execv differ from the codes the
      // tests expect: 1, 130 and 143.
      if (out < 0 || err < 0 || in < 0) ::_exit(126);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::dup2(in, 0);
      // The pointers lead into the strings of `all`, which must stay unchanged until execv has
      // taken them; the closing null marks the end of the list.
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // The wait status, or -1 when the game is still running after `limit`.
  static int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG the call gives 0 while the child is still running, so the loop can watch the
    // clock between looks.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(5ms);
    }
    return status;
  }

  // Must stay above `dir`, which is initialised from it.
  ps::testing::TempFolder folder{"pinsling-prefs-runner"};
  fs::path dir = folder.path();
};

TEST_F(PrefsRunnerTest, APrefsPathThatIsNoFileStopsTheStartWithOneLineAndIsLeftAlone) {
  const fs::path folder = dir / "folder";
  fs::create_directory(folder);
  std::ofstream(folder / "keep") << "x";
  // Renaming or removing this path would act on the link and not on the device, so the check
  // further down that it is still a link would notice.
  const fs::path link = dir / "null-link";
  fs::create_symlink("/dev/null", link);
  for (const fs::path& bad : {folder, link}) {
    SCOPED_TRACE(bad.string());
    const int status = waitFor(start(bad, {"--frames", "1"}), 60s);
    // Also catches a timeout: -1 has its low seven bits set, which does not count as a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = slurp(dir / "err");
    EXPECT_TRUE(err.starts_with("pinsling: ")) << err;
    EXPECT_NE(err.find(bad.string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(slurp(folder / "keep"), "x");
  EXPECT_TRUE(fs::is_symlink(link));
  for (const auto& e : fs::directory_iterator(dir)) {
    EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
  }
}

struct StopSignal {
  const char* name;
  int signal;
};

void PrintTo(const StopSignal& s, std::ostream* os) { *os << s.name; }

class PrefsRunnerSignalTest : public PrefsRunnerTest, public ::testing::WithParamInterface<StopSignal> {};

TEST_P(PrefsRunnerSignalTest, EndsTheFrameLoopAndLeavesThroughTheNormalExit) {
  const fs::path prefs = dir / "prefs.json";
  // The list's first frame writes "LevelNumber"; then it runs on and on.
  pid_t game = start(prefs, {"--scene", "LevelSelection", "--frames", "100000000"});
  // The saved file shows that the first frame has run; a signal sent before that would test the
  // start and not the frame loop.
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (!fs::exists(prefs) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(fs::exists(prefs));
  ::kill(game, GetParam().signal);
  const int status = waitFor(game, 60s);
  ASSERT_NE(status, -1) << "still running";
  ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? std::string("killed by ") + strsignal(WTERMSIG(status))
                                                           : std::to_string(status));
  // The code a shell reports for a signal, 130 for SIGINT and 143 for SIGTERM, but here returned
  // by the game itself: a process killed by the signal fails the check above.
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);
  EXPECT_EQ(slurp(dir / "err"), "");

  ps::Log quiet;
  ps::Preferences saved(prefs, quiet);
  // The default of -1 tells a missing key from the stored 0.
  EXPECT_EQ(saved.GetInt("LevelNumber", -1), 0);
  EXPECT_TRUE(quiet.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Runner, PrefsRunnerSignalTest,
                         ::testing::Values(StopSignal{"Interrupt", SIGINT}, StopSignal{"Terminate", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
