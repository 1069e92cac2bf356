// The effects the game clones in play (a knocked pin's burst, a teleport's
// flash, the win's confetti) end themselves once their particles have died,
// so a level left running does not gather them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

struct ShippedEffect {
  const char* name;
};
void PrintTo(const ShippedEffect& e, std::ostream* os) { *os << e.name; }

class ShippedEffectTest : public ::testing::TestWithParam<ShippedEffect> {};

TEST_P(ShippedEffectTest, GoesWithinHalfASecondOfItsLastParticle) {
  testing::GamePlay g({.dataDir = PINSLING_SOURCE_DATA, .seed = 1});
  GameRuntime& rt = g.rt;
  Ref<GameObject> effect = rt.Instantiate(rt.templateNamed(GetParam().name));
  ASSERT_TRUE(effect);
  ParticleSystem* particles = effect->GetComponent<ParticleSystem>();
  ASSERT_TRUE(particles);
  double lastAlive = 0;
  for (int frame = 0; frame < 10 * 60 && effect; ++frame) {
    if (particles->IsAlive(true)) lastAlive = rt.time().time;
    g.frames(1);
  }
  ASSERT_FALSE(effect) << "still there after 10 s";
  EXPECT_LE(rt.time().time - lastAlive, 0.5 + runner::kHeadlessFrame);
}

INSTANTIATE_TEST_SUITE_P(Effects, ShippedEffectTest,
                         ::testing::Values(ShippedEffect{"PinBurst"}, ShippedEffect{"TeleportFlash"},
                                           ShippedEffect{"Confetti"}, ShippedEffect{"BubblePop"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
