// The solver's margins on a replay: a pull is lengthened and turned about the
// point it was pressed at (not the world's origin, nor its own release), a
// tap and a pointer moved without a press stay put, and a delay moves every
// event but none before the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/solver/perturb.h"

namespace ps::solver {
namespace {

runner::Replay replayOf(const std::string& text) {
  std::istringstream in(text);
  return runner::Replay::parse(in, "test");
}

constexpr const char* kShotAndTap =
    "1 world move 5 5\n"   // the pointer alone
    "2 world down 1 1\n"   // a pull from (1, 1) ...
    "3 world move 2 1\n"
    "4 world up 3 1\n"     // ... let go two units to the right
    "9 world down 4 4\n"   // a tap
    "10 world up 4 4\n";

TEST(Perturbation, PlacesEveryPointOfAPullAgainAboutItsPress) {
  struct Case {
    Perturbation p;
    Vec2 move, release;
  };
  for (const Case& c : {Case{{.scale = 1.5f}, {2.5f, 1}, {4, 1}}, Case{{.degrees = 90}, {1, 2}, {1, 3}},
                        Case{{.scale = 0.5f, .degrees = -90}, {1, 0.5f}, {1, 0}}}) {
    const runner::Replay changed = perturbed(replayOf(kShotAndTap), c.p);
    const auto& e = changed.events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_FLOAT_EQ(e[0].at.x, 5) << c.p.name();
    EXPECT_FLOAT_EQ(e[1].at.x, 1) << c.p.name();
    EXPECT_FLOAT_EQ(e[1].at.y, 1) << c.p.name();
    EXPECT_NEAR(e[2].at.x, c.move.x, 1e-5) << c.p.name();
    EXPECT_NEAR(e[2].at.y, c.move.y, 1e-5) << c.p.name();
    EXPECT_NEAR(e[3].at.x, c.release.x, 1e-5) << c.p.name();
    EXPECT_NEAR(e[3].at.y, c.release.y, 1e-5) << c.p.name();
    for (int i : {4, 5}) {
      EXPECT_FLOAT_EQ(e[i].at.x, 4) << c.p.name();
      EXPECT_FLOAT_EQ(e[i].at.y, 4) << c.p.name();
    }
  }
}

TEST(Perturbation, MovesEveryEventByItsDelayButNoneBeforeTheFirstFrame) {
  const auto late = perturbed(replayOf(kShotAndTap), {.delay = 2}).events();
  const auto early = perturbed(replayOf(kShotAndTap), {.delay = -2}).events();
  const long lateFrames[] = {3, 4, 5, 6, 11, 12}, earlyFrames[] = {1, 1, 1, 2, 7, 8};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(late[i].frame, lateFrames[i]) << i;
    EXPECT_EQ(early[i].frame, earlyFrames[i]) << i;
  }
}

TEST(Perturbation, NamesWhatItChanges) {
  EXPECT_EQ(witnessMargins()[0].name(), "pull +1%");
  EXPECT_EQ(witnessMargins()[3].name(), "turn -1°");
  EXPECT_EQ(witnessMargins()[4].name(), "late 2");
  EXPECT_EQ(Perturbation{.delay = -2}.name(), "early 2");
}

// The solver judges a win's margins in processes forked from one that has
// played nothing: what comes back is the play's own result, a win as a win,
// a play with no shot as none, the same as played here.
TEST(CleanPlays, TellTheResultOfThePlay) {
  const std::filesystem::path data = PINSLING_SOURCE_DATA;
  std::ostringstream witness;
  witness << std::ifstream(data / "solutions" / "1.txt").rdbuf();
  ASSERT_FALSE(witness.str().empty());
  playInCleanProcesses();
  EXPECT_TRUE(replayWinsClean(data, "1", witness.str(), {}));
  EXPECT_TRUE(replayWinsClean(data, "1", witness.str(), witnessMargins()[4]));
  EXPECT_FALSE(replayWinsClean(data, "1", "", {}));
  EXPECT_EQ(replayWinsClean(data, "1", witness.str(), {.degrees = 30}),
            replayWins(data, "1", perturbed(replayOf(witness.str()), {.degrees = 30})));
}

}  // namespace
}  // namespace ps::solver
