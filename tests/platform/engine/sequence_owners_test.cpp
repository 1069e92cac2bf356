// Timed sequences of several owners side by side: stopping one owner's
// sequences, whichever way and whenever, ends exactly those and leaves the
// others resuming in the order they started, also after ended sequences
// have been cleared out of the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/platform.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

std::vector<std::string> journal;

class Looper : public Behaviour {
 public:
  static constexpr const char* kName = "Looper";
  static void describe(Fields<Looper>&) {}

  // Writes `tag` every frame; with `spawn`, its first resume starts another
  // sequence of the same owner.
  Routine Loop(std::string tag, bool spawn = false) {
    for (;;) {
      co_await NextFrame{};
      journal.push_back(tag);
      if (std::exchange(spawn, false)) StartCoroutine(Loop(tag + "'"));
    }
  }
  Routine Brief() { co_await NextFrame{}; }
  Routine ThenRun(std::function<void()> what) {
    co_await NextFrame{};
    what();
  }
};

enum class Stop { kStopAll, kDeactivate, kDestroy };

struct OwnerStopCase {
  const char* name;
  Stop how;
  bool fromAnotherOwnersSequence;  // else between frames
};

class SequenceOwnersTest : public ::testing::TestWithParam<OwnerStopCase> {
 protected:
  void SetUp() override {
    journal.clear();
    rt.registry().add<Looper>();
  }
  Looper& looper(const char* name) { return *rt.createObject(name).AddComponent<Looper>(); }
  void stop(Looper& who, Stop how) {
    switch (how) {
      case Stop::kStopAll: who.StopAllCoroutines(); break;
      case Stop::kDeactivate: who.gameObject().SetActive(false); break;
      case Stop::kDestroy: rt.Destroy(&who.gameObject()); break;
    }
  }
  // The journal of the next frame alone.
  std::vector<std::string> frame() {
    journal.clear();
    testing::stepFrames(rt, 1);
    return journal;
  }

  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/engine"}};
};

using Tags = std::vector<std::string>;

TEST_P(SequenceOwnersTest, StoppingOneOwnerLeavesTheOthersInStartOrder) {
  const OwnerStopCase& c = GetParam();
  Looper& a = looper("a");
  Looper& b = looper("b");
  Looper& other = looper("c");
  testing::stepFrames(rt, 1);
  // Many sequences that end together, so that the list is cleared out of
  // them at the end of the pass they end in and the others move up to where
  // they were.
  for (int i = 0; i < 200; ++i) other.StartCoroutine(other.Brief());
  // The owners' sequences interleave; a1 starts a1' inside its own resume.
  a.StartCoroutine(a.Loop("a0"));
  b.StartCoroutine(b.Loop("b0"));
  a.StartCoroutine(a.Loop("a1", true));
  b.StartCoroutine(b.Loop("b1"));
  if (c.fromAnotherOwnersSequence) other.StartCoroutine(other.ThenRun([&] { stop(a, c.how); }));

  EXPECT_EQ(frame(), (Tags{"a0", "b0", "a1", "b1"}));
  if (!c.fromAnotherOwnersSequence) stop(a, c.how);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (Tags{"b0", "b1"})) << "frame " << i << " after the stop";

  // An owner whose sequences all ended on their own has none to stop, though
  // others now stand where its were; it starts anew, stopping it touches
  // nobody else's, and stopping another leaves it alone.
  other.StopAllCoroutines();
  EXPECT_EQ(frame(), (Tags{"b0", "b1"}));
  other.StartCoroutine(other.Loop("c0"));
  EXPECT_EQ(frame(), (Tags{"b0", "b1", "c0"}));
  b.StopAllCoroutines();
  EXPECT_EQ(frame(), (Tags{"c0"}));
  b.StartCoroutine(b.Loop("b2"));
  other.StopAllCoroutines();
  EXPECT_EQ(frame(), (Tags{"b2"}));
  EXPECT_EQ(rt.routines().pending(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceOwnersTest,
    ::testing::Values(OwnerStopCase{"StopAllBetweenFrames", Stop::kStopAll, false},
                      OwnerStopCase{"StopAllFromASequence", Stop::kStopAll, true},
                      OwnerStopCase{"DeactivatedBetweenFrames", Stop::kDeactivate, false},
                      OwnerStopCase{"DeactivatedFromASequence", Stop::kDeactivate, true},
                      // A destruction asked for from a sequence takes effect
                      // at the end of that frame, after the pass.
                      OwnerStopCase{"DestroyedAtTheEndOfTheFrame", Stop::kDestroy, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
