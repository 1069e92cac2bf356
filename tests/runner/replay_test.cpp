// The replay reader's limits: however long a line, a file or a frame number,
// reading stops at once with "NAME:LINE: " and what is wrong, and input that
// never ends is refused instead of filling memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <ostream>
#include <string>

#include "runner/replay.h"

namespace ps::runner {
namespace {

std::string refusal(const std::string& text, std::optional<long> runFrames = std::nullopt) {
  std::istringstream in(text);
  try {
    Replay::parse(in, "aim.txt", runFrames);
  } catch (const ReplayError& e) {
    return e.what();
  }
  return "read";
}

struct OverLimit {
  std::string name;
  std::string text;
  std::optional<long> runFrames;
  std::string says;  // the whole message
  // Blank lines put before `text` when the test runs: a file past the size
  // limit is built by the one test that reads it, not by every test program's
  // start (gtest copies each parameter several times while registering).
  std::size_t blankLinesFirst = 0;
};

void PrintTo(const OverLimit& o, std::ostream* os) { *os << o.name; }

class ReplayLimit : public ::testing::TestWithParam<OverLimit> {};

TEST_P(ReplayLimit, IsRefusedAtItsLine) {
  const OverLimit& o = GetParam();
  EXPECT_EQ(refusal(std::string(o.blankLinesFirst, '\n') + o.text, o.runFrames), o.says);
}

const std::string kLineTooLong = "2 up 1 1 #" + std::string(Replay::kLineMostBytes, 'x');

INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayLimit,
    ::testing::Values(
        OverLimit{"LineLongerThanTheLimit", "1 down 1 1\n" + kLineTooLong + "\n", std::nullopt,
                  "aim.txt:2: the line is longer than 4096 bytes, the most a line may hold"},
        OverLimit{"FramePastTheRunsFrames", "5 down 1 1\n11 up 1 1\n", 10,
                  "aim.txt:2: frame 11 comes after the run's last frame (--frames 10)"},
        OverLimit{"AnyFrameWhenTheRunHasNone", "1 down 1 1\n", 0,
                  "aim.txt:1: frame 1 comes after the run's last frame (--frames 0)"},
        OverLimit{"FramePastTheCeiling", "1000000001 down 1 1\n", std::nullopt,
                  "aim.txt:1: frame 1000000001 comes after frame 1000000000, the last a replay may name"},
        OverLimit{"FrameNearTwoToThe63", "9223372036854775800 key Escape\n", std::nullopt,
                  "aim.txt:1: frame 9223372036854775800 comes after frame 1000000000, the last a replay may name"},
        OverLimit{"FramePastALong", "99999999999999999999 key Escape\n", 100,
                  "aim.txt:1: frame 99999999999999999999 comes after the run's last frame (--frames 100)"},
        OverLimit{"NegativeFramePastALong", "-99999999999999999999 key Escape\n", std::nullopt,
                  "aim.txt:1: the frame must be a whole number from 1 up, not \"-99999999999999999999\""},
        OverLimit{"FileLargerThanTheLimit", "1 up 1 1\n", std::nullopt,
                  "aim.txt:16777217: the file goes on past 16 MiB, the most a replay file may hold",
                  Replay::kFileMostBytes}),
    [](const auto& info) { return info.param.name; });

TEST(ReplayLimits, InputAtTheLimitsIsRead) {
  std::string longest = "3 up 1 1 #";
  longest += std::string(Replay::kLineMostBytes - longest.size(), 'x');
  std::istringstream in("7 down 1 1\n" + longest + "\n1000000000 key Escape\n7 up 2 2");  // the last line has no end
  Replay r = Replay::parse(in, "aim.txt");
  ASSERT_EQ(r.events().size(), 4u);
  EXPECT_EQ(r.events()[0].line, 2);
  EXPECT_EQ(r.events()[2].line, 4);
  EXPECT_EQ(r.lastFrame(), 1'000'000'000);

  std::istringstream upTo("10 key D\n");
  EXPECT_EQ(Replay::parse(upTo, "aim.txt", 10).lastFrame(), 10);
}

// Hands out `pattern` over and over, as a device or an endless pipe does.
class Endless : public std::streambuf {
 public:
  explicit Endless(std::string pattern) : pattern_(std::move(pattern)) {}

 protected:
  int_type underflow() override {
    setg(pattern_.data(), pattern_.data(), pattern_.data() + pattern_.size());
    return traits_type::to_int_type(pattern_[0]);
  }

 private:
  std::string pattern_;
};

struct EndlessInput {
  std::string name;
  std::string pattern;
  std::string says;
};

void PrintTo(const EndlessInput& e, std::ostream* os) { *os << e.name; }

class EndlessReplay : public ::testing::TestWithParam<EndlessInput> {};

TEST_P(EndlessReplay, IsRefusedOnceItPassesALimit) {
  Endless source(GetParam().pattern);
  std::istream in(&source);
  try {
    Replay::parse(in, "endless");
    FAIL() << "read to the end";
  } catch (const ReplayError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().says);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replay, EndlessReplay,
    ::testing::Values(
        EndlessInput{"Zeros", std::string(1, '\0'),
                     "endless:1: the line is longer than 4096 bytes, the most a line may hold"},
        EndlessInput{"BlankLines", "\n", "endless:16777217: the file goes on past 16 MiB, the most a replay file may hold"},
        EndlessInput{"Events", "1 down 1 1\n",
                     "endless:1525202: the file goes on past 16 MiB, the most a replay file may hold"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ps::runner
