// Pin holders broken loose by real contacts: a rock floating without gravity,
// tagged as the ball or not, is sent at a holder that carries a hinged pin.
#include <gtest/gtest.h>

#include <string>

#include "gadgets/circular_motion.h"
#include "gadgets/pin_holder.h"
#include "gadgets/pins.h"
#include "match/game_manager_new.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Loads a holder, its pin and link, and a rock that the tests throw from the left. The strike
// helper waits on touching_, which grows only when a ContactCounter on the holder points at it; a
// test that calls strike must attach one first, or the wait runs out after 120 frames. The objects
// are Refs because a break destroys the link.
class PinHolderTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  PinHolderTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/flow/scenes/pin_holder.json");
    holder = rt.Find("Holder");
    pin = rt.Find("Pin");
    link = rt.Find("Link");
    rock = rt.Find("Rock");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
  }
  // Sends the rock at the holder and steps until the holder has heard of it.
  void strike(const char* tag, float speed) {
    // The tag goes on before the rock moves, so the contact already sees it as the ball or not.
    rock->setTag(tag);
    rock->transform().setPosition({-0.2f, 0.1f, 0});
    rock->GetComponent<Rigidbody2D>()->setVelocity({speed, 0});
    // Compared with the count from before the throw, so the helper works for a second strike in
    // the same test.
    const int before = contacts();
    ASSERT_TRUE(until([&] { return contacts() > before; }, 120)) << "the rock never reached the holder";
  }
  int contacts() { return touching_; }
  std::vector<GameObject*> bursts() { return rt.FindGameObjectsWithTag("Burst"); }
  // The pin turns red when it is knocked, which serves here as the sign that it was.
  bool red() { return pin->GetComponent<SpriteRenderer>()->color == Color::red(); }

  Ref<GameObject> holder, pin, link, rock;
  GameManagerNew* gm = nullptr;
  int touching_ = 0;
};

// Counts the rock's contacts with the holder, as a second behaviour on it.
class ContactCounter : public Behaviour {
 public:
  static constexpr const char* kName = "ContactCounter";
  // Nothing is read from scene data; the one field is set in code after AddComponent.
  static void describe(Fields<ContactCounter>&) {}
  // Must be set before the first contact, since the handler writes through it unchecked. The int
  // belongs to the fixture.
  int* count = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override { ++*count; }
};

// One throw and its outcome. The burst count also says whether the holder breaks: the test derives
// all its other expectations from bursts > 0.
struct StrikeCase {
  const char* name;
  const char* tag;
  float speed;  // minVelocity is 1.5
  int bursts;   // 0: the holder holds
};

class PinHolderStrikeTest : public PinHolderTest, public ::testing::WithParamInterface<StrikeCase> {
 protected:
  // The type is registered before the scene loads, and the counter is added afterwards, when the
  // holder has been found.
  void SetUp() override {
    rt.registry().add<ContactCounter>();
    PinHolderTest::SetUp();
    holder->AddComponent<ContactCounter>()->count = &touching_;
  }
};

TEST_P(PinHolderStrikeTest, BreaksLooseByTheBallOrAHardHit) {
  const StrikeCase& c = GetParam();
  frames(1);
  // The pin is counted in during the first frame, so the starting count is checked only after it.
  ASSERT_EQ(gm->noOfPins, 1);
  strike(c.tag, c.speed);
  frames(1);
  const bool broken = c.bursts > 0;
  auto effects = bursts();
  ASSERT_EQ(static_cast<int>(effects.size()), c.bursts);
  // A fast ball breaks the holder for two reasons, its tag and its speed. Each makes a burst, and
  // both must lie at the one contact point.
  if (c.bursts == 2) {
    EXPECT_EQ(effects[0]->transform().position(), effects[1]->transform().position()) << "both at the contact point";
  }
  if (broken) {
    EXPECT_NEAR(effects[0]->transform().position().x, 0.8f, 0.05f) << "the holder's left face";
  }
  EXPECT_EQ(holder->GetComponent<FixedJoint2D>() == nullptr, broken);
  EXPECT_EQ(holder->GetComponent<AudioSource>()->isPlaying(), broken);
  EXPECT_EQ(red(), broken);
  // Stays at 0 even where the holder breaks twice in one contact; the pin is counted off once.
  EXPECT_EQ(gm->noOfPins, broken ? 0 : 1);
  EXPECT_EQ(pin->parent() == nullptr, broken);
  EXPECT_EQ(pin->GetComponent<HingeJoint2D>() == nullptr, broken);
  EXPECT_EQ(!link, broken) << "the link goes with the pin";
  EXPECT_EQ(holder->childCount(), broken ? 0u : 2u);
}

// The speed rule is strict: 1.5 does not exceed minVelocity 1.5, so an untagged rock at that speed
// leaves the holder whole, while the ball breaks it by its tag and makes one burst. At 3 the ball
// meets both rules and makes two, an untagged rock one.
INSTANTIATE_TEST_SUITE_P(
    PinHolder, PinHolderStrikeTest,
    ::testing::Values(StrikeCase{"BallSlowly", "Player", 1.f, 1},
                      StrikeCase{"BallAtExactlyMinVelocity", "Player", 1.5f, 1},
                      StrikeCase{"BallFastBreaksItTwiceInOneContact", "Player", 3.f, 2},
                      StrikeCase{"AnythingFast", "Untagged", 3.f, 1},
                      StrikeCase{"AnythingAtExactlyMinVelocity", "Untagged", 1.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinHolderTest, OnceBrokenLooseAnotherStrikeMakesNoEffectAndNoSound) {
  rt.registry().add<ContactCounter>();
  // Attached by hand because this test uses the plain fixture, whose SetUp adds no counter.
  holder->AddComponent<ContactCounter>()->count = &touching_;
  frames(1);
  strike("Player", 3.f);
  frames(60);  // the clank is over
  ASSERT_EQ(bursts().size(), 2u);
  ASSERT_FALSE(holder->GetComponent<AudioSource>()->isPlaying());
  // Puts the rock back at its start and waits for a real second contact, so the unchanged burst
  // count cannot come from a miss.
  strike("Player", 3.f);
  frames(1);
  EXPECT_EQ(bursts().size(), 2u);
  EXPECT_FALSE(holder->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(gm->noOfPins, 0);
}

// The holder's two flags and whether the pin still has its link, followed by which of the holder's
// two kinds of travel must survive the break.
struct TravelCase {
  const char* name;
  bool moving, circular;
  bool withLink;  // without it the pin stays and only the holder's own flags act
  bool animatorKept, circlingKept;
};

class PinHolderTravelTest : public PinHolderTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(PinHolderTravelTest, StopsTheTravelItsFlagsName) {
  const TravelCase& c = GetParam();
  PinHolder& h = *holder->GetComponent<PinHolder>();
  h.moving = c.moving;
  h.circular = c.circular;
  // Removed before the first frames run, so the link is gone by the time the rock arrives.
  if (!c.withLink) rt.Destroy(link.get());
  frames(2);
  rock->setTag("Player");
  rock->transform().setPosition({-0.2f, 0.1f, 0});
  rock->GetComponent<Rigidbody2D>()->setVelocity({1, 0});
  // Waits for the joint to go instead of calling strike, because no contact counter is attached
  // here.
  ASSERT_TRUE(until([&] { return holder->GetComponent<FixedJoint2D>() == nullptr; }, 120));
  frames(1);
  EXPECT_EQ(holder->GetComponent<Animator>() != nullptr, c.animatorKept);
  // With both flags set the circling stays, so circular takes effect only when moving is off.
  EXPECT_EQ(holder->GetComponent<CircularMotion>() != nullptr, c.circlingKept);
  // Without the link the pin remains the holder's child even though the holder has broken loose.
  EXPECT_EQ(pin->parent() == holder.get(), !c.withLink);
}

// With its link the pin is let go, and the pin itself stops the nearest
// animated carrier above it; so the holder's own choice shows without a link.
INSTANTIATE_TEST_SUITE_P(
    PinHolder, PinHolderTravelTest,
    ::testing::Values(TravelCase{"BothFlagsRemoveOnlyTheAnimator", true, true, true, false, true},
                      TravelCase{"CircularWithoutLink", false, true, false, true, false},
                      TravelCase{"MovingWithoutLink", true, false, false, false, true},
                      TravelCase{"NoFlagWithoutLinkKeepsBoth", false, false, false, true, true},
                      TravelCase{"NoFlagButThePinStopsTheAnimator", false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
