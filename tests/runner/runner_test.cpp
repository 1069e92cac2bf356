// The game executable as a player or a script runs it, headless: on the tiny
// scenes of tests/data/runner, and on the shipped game itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/io/preferences.h"
#include "runner/run_options.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = PINSLING_TEST_DATA "/runner";

using ps::testing::slurp;

int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class RunnerTest : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string out, err;
  };
  // Runs the game on the test data with its own saved-progress file;
  // `prefix` goes before the command (environment changes).
  Result run(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + " '" PINSLING_BINARY "' --data '" + data + "' --prefs '" + (dir / "prefs.json").string() +
                      "' --user-dir '" + dir.string() + "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                      (dir / "err").string() + "' </dev/null";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"), slurp(dir / "err")};
  }
  fs::path file(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p;
  }

  ps::testing::TempFolder folder{"pinsling-runner"};
  fs::path dir = folder.path();
  std::string data = kData;
};

TEST_F(RunnerTest, HelpListsEveryOption) {
  Result r = run("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--scene", "--headless", "--frames", "--input", "--prefs", "--seed", "--screen",
                             "--screenshot", "--data", "--verbose", "--help", "--version"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  for (const ps::runner::OptionSpec& option : ps::runner::optionTable())
    EXPECT_NE(r.out.find(ps::runner::spelling(option)), std::string::npos) << option.name;
}

TEST_F(RunnerTest, VersionPrintsTheBuildsVersion) {
  Result r = run("--version");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string("pinsling ") + PINSLING_VERSION + "\n");
}

struct BadLine {
  const char* name;
  const char* args;
  const char* says;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.args; }

class BadCommandLine : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithOneMessage) {
  Result r = run(std::string("--headless --frames 1 ") + GetParam().args);
  EXPECT_NE(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, BadCommandLine,
    ::testing::Values(BadLine{"UnknownOption", "--bogus", "unknown option \"--bogus\""},
                      BadLine{"MissingValue", "--frames", "--frames needs a value"},
                      BadLine{"FramesNotANumber", "--frames ten", "\"ten\""},
                      BadLine{"NegativeFrames", "--frames -3", "\"-3\""},
                      BadLine{"SeedNotWhole", "--seed 1.5", "\"1.5\""},
                      BadLine{"ScreenWithoutHeight", "--screen 540", "WIDTHxHEIGHT"},
                      BadLine{"ScreenWidthZero", "--screen 0x960", "--screen width"},
                      BadLine{"StrayWord", "extra", "unknown option \"extra\""},
                      BadLine{"UnknownScene", "--scene nowhere", "unknown scene \"nowhere\""},
                      BadLine{"BrokenScene", "--scene " PINSLING_TEST_DATA "/runner/scenes/broken.json",
                              "broken.json: object \"Thing\""},
                      BadLine{"MissingReplay", "--input /no/such/replay.txt", "/no/such/replay.txt"},
                      BadLine{"ReplayThatIsAFolder", "--input /tmp", "/tmp: is a folder, not a file"},
                      BadLine{"ReplayThatIsADevice", "--input /dev/zero", "/dev/zero: is a device or socket, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty value is a slip (an unset variable in a script), never a request
// for the default.
class EmptyValue : public RunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyValue, IsAUsageError) {
  Result r = run(std::string("--headless --frames 1 ") + GetParam() + " ''");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string("pinsling: ") + GetParam() + " needs a value, not an empty one (see --help)\n");
}

INSTANTIATE_TEST_SUITE_P(Runner, EmptyValue,
                         ::testing::Values("--scene", "--frames", "--input", "--prefs", "--user-dir", "--seed",
                                           "--screen", "--screenshot", "--data"),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

struct BadReplay {
  const char* name;
  std::string line;
  const char* says;
};

void PrintTo(const BadReplay& b, std::ostream* os) { *os << b.name; }

class MalformedInput : public RunnerTest, public ::testing::WithParamInterface<BadReplay> {};

TEST_P(MalformedInput, NamesTheFileAndLine) {
  fs::path input = file("replay.txt", std::string("# good lines first\n\n5 down 10 20\n6 world move 0.5 -1  # fine\n") +
                                          GetParam().line + "\n9 up 1 1\n");
  Result r = run("--headless --frames 10 --input '" + input.string() + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(input.string() + ":5: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, MalformedInput,
    ::testing::Values(BadReplay{"FrameNotANumber", "x down 1 2", "frame"}, BadReplay{"FrameZero", "0 down 1 2", "frame"},
                      BadReplay{"UnknownEvent", "5 jump 1 2", "\"jump\""},
                      BadReplay{"PointMissingY", "5 down 1", "FRAME down X Y"},
                      BadReplay{"PointNotANumber", "5 down 1 y", "numbers"},
                      BadReplay{"WorldPointTooManyWords", "5 world up 1 2 3", "FRAME world up X Y"},
                      BadReplay{"WorldKey", "5 world key Escape", "\"key\""},
                      BadReplay{"UnknownKey", "5 key Nope", "unknown key \"Nope\""},
                      BadReplay{"FrameAlone", "5", "after the frame"},
                      BadReplay{"FramePastTheRunsFrames", "11 key Escape", "frame 11 comes after the run's last frame"},
                      BadReplay{"FrameNearTwoToThe63", "9223372036854775800 key Escape", "comes after the run's last frame"},
                      BadReplay{"LineTooLong", "5 up 1 1 # " + std::string(5000, 'x'), "the line is longer than 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A replay made on the fly by the shell, `--input <(cmd)`, comes through a pipe.
TEST_F(RunnerTest, ReplayThroughAPipeIsRead) {
  fs::path fifo = dir / "replay.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Result r = run("--headless --verbose --scene sparks --input '" + fifo.string() + "'",
                 "printf '2 key Nope\\n' >'" + fifo.string() + "' &");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "pinsling: " + fifo.string() + ":1: unknown key \"Nope\"\n");
}

TEST_F(RunnerTest, ScreenshotIsAPictureOfTheScreenSizeTheRightWayUp) {
  fs::path shot = dir / "shot.png";
  Result r = run("--headless --frames 3 --screen 120x200 --screenshot '" + shot.string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->w, 120);
  EXPECT_EQ(pic->h, 200);
  auto at = [&](int x, int y) {
    SDL_Color c;
    SDL_GetRGBA(static_cast<Uint32*>(pic->pixels)[y * (pic->pitch / 4) + x], pic->format, &c.r, &c.g, &c.b, &c.a);
    return std::vector<int>{c.r, c.g, c.b};
  };
  // tiny.json: 20 pixels a unit; the 2 x 2 picture sits 2 units above the
  // middle, its red quarter at the top left.
  EXPECT_EQ(at(50, 50), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(50, 70), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(5, 5), (std::vector<int>{0x20, 0x40, 0x60}));
  EXPECT_EQ(at(50, 150), (std::vector<int>{0x20, 0x40, 0x60}));
  SDL_FreeSurface(pic);
}

TEST_F(RunnerTest, SameSceneInputAndSeedGiveTheSameRun) {
  fs::path input = file("replay.txt", "3 down 100 100\n4 move 120 140\n10 world up 1 1\n12 key Escape\n");
  auto once = [&](int seed, const char* name) {
    fs::path shot = dir / name;
    Result r = run("--headless --verbose --scene sparks --seed " + std::to_string(seed) + " --input '" + input.string() +
                   "' --screen 100x100 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    return std::pair{r.out, slurp(shot)};
  };
  auto [log1, pic1] = once(5, "a.png");
  auto [log2, pic2] = once(5, "b.png");
  auto [log3, pic3] = once(6, "c.png");
  EXPECT_NE(log1.find("Scene loaded: sparks (build index 1)"), std::string::npos) << log1;
  EXPECT_EQ(log1, log2);
  EXPECT_FALSE(pic1.empty());
  EXPECT_EQ(pic1, pic2);
  EXPECT_NE(pic1, pic3);  // the particles follow the seed, so the check above means something
}

// --- errors during play, and a run stopped from outside ---------------------------

// A scene without a camera, where a replayed world point is an error of the run.
constexpr const char* kNoCamera = R"({"objects": [{"name": "Thing"}]})";
constexpr const char* kNoCameraError = "input line 1: no camera to place a world point; event skipped";

TEST_F(RunnerTest, AnErrorDuringPlayGoesToStderrAsWellAsToTheLog) {
  const fs::path scene = file("bare.json", kNoCamera);
  const fs::path input = file("replay.txt", "2 world down 1 1\n");
  Result r = run("--headless --frames 3 --scene '" + scene.string() + "' --input '" + input.string() + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, std::string("pinsling: ") + kNoCameraError + "\n");
  EXPECT_NE(r.out.find(std::string(" error ") + kNoCameraError + "\n"), std::string::npos) << r.out;
}

struct StopSignal {
  const char* name;
  const char* shellName;
  int number;
};

void PrintTo(const StopSignal& s, std::ostream* os) { *os << s.name; }

class StoppedRun : public RunnerTest, public ::testing::WithParamInterface<StopSignal> {};

// The log waits in stdout's buffer when stdout is a file; a stopped run must
// still write all of it.
TEST_P(StoppedRun, WritesItsWholeLogAndExitsWithTheSignalsStatus) {
  const fs::path scene = file("bare.json", kNoCamera);
  const fs::path input = file("replay.txt", "1 world down 1 1\n");
  const fs::path err = dir / "err", status = dir / "status";
  // Stopped once the error of frame 1 is on stderr, which is not buffered;
  // killed when it has not ended a minute later.
  const std::string cmd = "'" PINSLING_BINARY "' --data '" + data + "' --prefs '" + (dir / "prefs.json").string() +
                          "' --user-dir '" + dir.string() + "' --headless --verbose --frames 1000000000 --scene '" +
                          scene.string() + "' --input '" + input.string() + "' >'" + (dir / "out").string() + "' 2>'" +
                          err.string() + "' </dev/null & game=$!; for i in $(seq 6000); do [ -s '" + err.string() +
                          "' ] && break; sleep 0.01; done; kill -" + GetParam().shellName +
                          " $game; for i in $(seq 6000); do kill -0 $game 2>/dev/null || break; sleep 0.01; done; "
                          "kill -KILL $game 2>/dev/null; wait $game; echo $? >'" + status.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(std::stoi(slurp(status)), 128 + GetParam().number);
  EXPECT_EQ(slurp(err), std::string("pinsling: ") + kNoCameraError + "\n");
  const std::string out = slurp(dir / "out");
  EXPECT_NE(out.find("Scene loaded: bare (build index -1)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(" error ") + kNoCameraError + "\n"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Runner, StoppedRun,
                         ::testing::Values(StopSignal{"Interrupt", "INT", SIGINT}, StopSignal{"Terminate", "TERM", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, WindowWithoutADisplayFailsAtOnceAndPointsToHeadless) {
  Result r = run("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The runs below open a window on a virtual X server of their own.
bool haveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
std::string onVirtualDisplay(const std::string& environment = "") {
  return "LSAN_OPTIONS=suppressions='" PINSLING_SOURCE_DIR "/tests/support/windowed_leaks.supp' " + environment +
         " xvfb-run -a -s '-screen 0 640x1024x24'";
}

// On a virtual X server OpenGL would be drawn on the processor anyway; the
// window then draws with the renderer a headless run pictures its frames
// with, and shows the same frame. Level 1's pictures drawn smaller than they
// are show it: OpenGL places them half a pixel away.
TEST_F(RunnerTest, OnAVirtualDisplayTheWindowShowsWhatAHeadlessRunPictures) {
  if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  data = PINSLING_SOURCE_DATA;
  auto picture = [&](const std::string& options, const std::string& prefix) {
    const fs::path shot = dir / "shot.png";
    Result r = run(options + " --scene 1 --frames 1 --screenshot '" + shot.string() + "'", prefix);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<int> channels;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    if (!loaded) return channels;
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; pic && y < pic->h; ++y)
      for (int x = 0; x < pic->w; ++x)
        for (int c = 0; c < 3; ++c) channels.push_back(static_cast<Uint8*>(pic->pixels)[y * pic->pitch + x * 4 + c]);
    SDL_FreeSurface(pic);
    return channels;
  };
  const std::vector<int> windowed = picture("", onVirtualDisplay());
  const std::vector<int> headless = picture("--headless", "");
  ASSERT_EQ(windowed.size(), headless.size());
  ASSERT_FALSE(windowed.empty());
  // The window's surface has no alpha of its own, which may round a blend
  // differently by a step or two.
  int apart = 0;
  for (std::size_t i = 0; i < windowed.size(); ++i) apart += std::abs(windowed[i] - headless[i]) > 8;
  EXPECT_EQ(apart, 0);
}

// The sound device opens while the first frames run; one that cannot be had
// is said once on stderr, also when the run is over before it answered.
class NoSoundDevice : public RunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoSoundDevice, IsSaidOnceAndTheRunGoesOn) {
  if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  Result r = run("--frames " + std::to_string(GetParam()), onVirtualDisplay("SDL_AUDIODRIVER=nosuchdriver"));
  EXPECT_EQ(r.code, 0) << r.err;
  std::size_t told = 0;
  for (std::size_t at = r.err.find("pinsling: no sound: "); at != std::string::npos;
       at = r.err.find("pinsling: no sound: ", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runner, NoSoundDevice, ::testing::Values(0, 30),
                         [](const auto& info) { return info.param ? "AfterSomeFrames" : "WithoutAFrame"; });

// --- the shipped game: from the main menu through level 1 and back -------------

// Screen points of the shipped layouts at 540 x 960, origin at the bottom left.
constexpr const char* kLevelsButton = "100 580";    // main menu, the first of its three buttons
constexpr const char* kLevelOneButton = "110 113";  // level list, first page
constexpr const char* kListButton = "145 367";      // win panel

std::string tap(long frame, const std::string& at) {
  return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 1) + " up " + at + "\n";
}

// A level's own replay, moved to start where the level was loaded.
std::string shifted(const fs::path& solution, long loadFrame, long& last) {
  std::ifstream in(solution);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    long frame = 0;
    words >> frame;
    std::string rest;
    std::getline(words, rest);
    last = frame + loadFrame;
    out += std::to_string(last) + rest + "\n";
  }
  return out;
}

// The frame of the first entry `text` after frame `after`; -1 when none.
long frameOf(const std::string& log, const std::string& text, long after = -1) {
  std::regex entry("(^|\n) *([0-9]+) info  " + text);
  for (auto m = std::sregex_iterator(log.begin(), log.end(), entry); m != std::sregex_iterator(); ++m)
    if (long frame = std::stol((*m)[2]); frame > after) return frame;
  return -1;
}

TEST_F(RunnerTest, MenuToLevelOneWonAndBackToTheListLeavesLevelTwoOpen) {
  data = PINSLING_SOURCE_DATA;
  auto play = [&](const std::string& input, long frames) {
    Result r = run("--headless --verbose --input '" + file("input.txt", input).string() + "' --frames " +
                   std::to_string(frames));
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  };
  const std::string menus = tap(30, kLevelsButton) + tap(60, kLevelOneButton);
  const std::string reach = play(menus, 120);  // each menu fades out before the next scene
  const long loaded = frameOf(reach, "Scene loaded: 1 \\(build index 3\\)");
  ASSERT_GT(loaded, 0) << reach;
  fs::remove(dir / "prefs.json");

  long lastMove = 0;
  std::string input = menus + shifted(fs::path(PINSLING_SOURCE_DATA) / "solutions" / "1.txt", loaded, lastMove);
  const long back = lastMove + 120;  // the win panel is up by then
  input += tap(back, kListButton);
  const std::string log = play(input, back + 30);

  const long won = frameOf(log, "YouWin!");
  const long list = frameOf(log, "Scene loaded: LevelSelection \\(build index 1\\)", won);
  EXPECT_GT(frameOf(log, "Scene loaded: MainMenu \\(build index 0\\)"), -1) << log;
  ASSERT_GT(won, loaded) << log;
  ASSERT_GT(list, won) << log;

  ps::Log quiet;
  ps::Preferences saved(dir / "prefs.json", quiet);
  EXPECT_EQ(saved.GetInt("1"), 1) << "level 1 won, so level 2 opens";
  EXPECT_EQ(saved.GetInt("2"), 0);
  EXPECT_EQ(saved.GetInt("LevelNumber"), 0) << "the list turned to level 1's page and forgot it";
}

}  // namespace
