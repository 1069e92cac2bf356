// Objects that end themselves, through the real runtime: when each kind goes,
// and what each does when the part it works on is missing. Frames are of
// 1/60 s; a behaviour in the scene starts in frame 1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

class SelfRemovalTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SelfRemovalTest() : GamePlay({.dataDir = PINSLING_TEST_DATA "/effects"}) {}
  void load(const char* scene) {
    rt.loadSceneNow(std::string(PINSLING_TEST_DATA "/effects/scenes/") + scene);
  }
  // Steps on to frame `n` of the run.
  void toFrame(long n) { frames(static_cast<int>(n - rt.time().frameCount)); }
};

struct LifetimeCase {
  const char* name;
  const char* object;
  long lastFrameThere;  // 0: only before the first frame
  long goneAfterFrame;
};
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class LifetimeTest : public SelfRemovalTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTest, TheObjectGoesAtItsTimeAndNotBefore) {
  const LifetimeCase& c = GetParam();
  load("lifetimes.json");
  Ref<GameObject> o = rt.Find(c.object);
  ASSERT_TRUE(o);
  toFrame(c.lastFrameThere);
  EXPECT_TRUE(o) << "gone too soon";
  toFrame(c.goneAfterFrame);
  EXPECT_FALSE(o) << "still there at frame " << c.goneAfterFrame;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, LifetimeTest,
    ::testing::Values(
        // Started in frame 1, gone at its end: never drawn a second time.
        LifetimeCase{"DestroySelfWithNoLifetimeWithinItsFirstFrame", "Now", 0, 1},
        LifetimeCase{"DestroySelfTwoSecondsAfterItsStart", "Later", 120, 121},
        LifetimeCase{"SoundTwoAndAHalfSecondsAfterItsStart", "Sound", 150, 151},
        // Dead at 1.2 s, seen so at the check of 1.5 s (frame 90), the third
        // after the one at enabling plus 0.5 s and 1 s.
        LifetimeCase{"ParticlesAtTheFirstCheckAfterTheyDied", "Sparks", 89, 90},
        LifetimeCase{"ParticlesOfAChildKeepTheirParentAlive", "Fountain", 89, 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelfRemovalTest, OnlyDeactivateSwitchesTheEffectOffAndEachActivationWatchesAgain) {
  load("lifetimes.json");
  Ref<GameObject> o = rt.Find("Reused");
  toFrame(89);
  EXPECT_TRUE(o->activeSelf());
  toFrame(90);
  ASSERT_TRUE(o) << "deactivated, never destroyed";
  EXPECT_FALSE(o->activeSelf());
  toFrame(100);
  EXPECT_FALSE(o->activeSelf());
  // Shown again at 100/60 s: a new burst of 1.2 s and a new watch, whose
  // checks fall 0.5 s, 1 s and 1.5 s later (frames 130, 160, 190).
  o->SetActive(true);
  ASSERT_TRUE(o->GetComponent<ParticleSystem>()->IsAlive());
  toFrame(189);
  EXPECT_TRUE(o->activeSelf());
  toFrame(190);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->activeSelf());
}

struct MissingPartCase {
  const char* object;
};
void PrintTo(const MissingPartCase& c, std::ostream* os) { *os << c.object; }

class MissingPartTest : public SelfRemovalTest, public ::testing::WithParamInterface<MissingPartCase> {};

// The behaviour stops where it finds nothing to work on: its object stays,
// active, and nothing is reported.
TEST_P(MissingPartTest, TheObjectStaysAsItIs) {
  load("missing_parts.json");
  Ref<GameObject> o = rt.Find(GetParam().object);
  ASSERT_TRUE(o);
  toFrame(300);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->activeSelf());
  for (const LogEntry& e : rt.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

INSTANTIATE_TEST_SUITE_P(Effects, MissingPartTest,
                         ::testing::Values(MissingPartCase{"SoundWithoutSource"}, MissingPartCase{"SoundWithoutClip"},
                                           MissingPartCase{"ParticlesWithoutEmitter"},
                                           // The emitter asked is the object's own, the children's only beside it.
                                           MissingPartCase{"EmitterOnlyBelow"}, MissingPartCase{"BlinkWithoutSprite"}),
                         [](const auto& info) { return std::string(info.param.object); });

}  // namespace
}  // namespace ps
