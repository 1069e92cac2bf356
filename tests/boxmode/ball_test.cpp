// The box-throw ball against what it meets (tests/data/boxmode/scenes/
// ball.json): a floor at y = 0, a wall named "Box", the win object, a win
// object named "CapLeft" and a magic portal pair, with the world's gravity off
// so that each ball meets them at the speed it is given. Sound objects stand
// in as templates named SoundStep, SoundBoxHit, SoundWin, SoundMagicEnter.
#include <gtest/gtest.h>

#include <string>

#include "boxmode/game_manager.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/world.h"
#include "platform/render/drawing_components.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

class BallTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void load() {
    rt.loadSceneNow((boxtest::kFixtures / "scenes" / "ball.json").string());
    frames(1);
    Physics3D::of(rt)->setGravity({0, 0, 0});
  }
  // A ball at `at` moving at `velocity`.
  Ref<GameObject> throwBall(Vec3 at, Vec3 velocity) {
    GameObject* b = rt.Instantiate(rt.templateNamed("BouncingBall"), at, Quat::identity());
    b->setName("Ball");
    b->GetComponent<Rigidbody3D>()->setVelocity(velocity);
    return b;
  }
  int count(const std::string& name) {
    int n = 0;
    for (const auto& o : rt.sceneObjects()) n += o && o->name() == name;
    return n;
  }
  static void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
  // Frames until the ball's velocity is no longer `before`, at most a second.
  void untilContact(Ref<GameObject>& ball, Vec3 before) {
    for (int i = 0; i < 60 && ball && ball->GetComponent<Rigidbody3D>()->velocity() == before; ++i) frames(1);
  }
};

struct BounceCase {
  const char* name;
  Vec3 velocity;
  Vec3 after;
  int soundStatus;
};

class BallBounceTest : public BallTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BallBounceTest, MirrorsTheIncomingVelocityAboutTheNormalLessAFixedLoss) {
  const BounceCase& c = GetParam();
  prefs->SetInt("SoundStatus", c.soundStatus);
  load();
  Ref<GameObject> ball = throwBall({0, 0.3f, 0}, c.velocity);
  untilContact(ball, c.velocity);
  ASSERT_TRUE(ball);
  expectNear(ball->GetComponent<Rigidbody3D>()->velocity(), c.after, 2e-3f);
  EXPECT_EQ(count("SoundStep"), c.soundStatus == 0 ? 1 : 0);
  EXPECT_EQ(count("SoundBoxHit"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Floor, BallBounceTest,
    ::testing::Values(BounceCase{"Steep", {3, -4, 0}, {3, 3.7f, 0}, 0},
                      BounceCase{"GrazingKeepsItsSpeedAlong", {6, -0.5f, 2}, {6, 0.2f, 2}, 0},
                      BounceCase{"SoundOffMakesNoSoundObject", {3, -4, 0}, {3, 3.7f, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, TheBoxPlaysBothTheStepAndTheBoxSound) {
  load();
  Ref<GameObject> ball = throwBall({-6, 3, 0}, {-5, 0, 0});
  untilContact(ball, {-5, 0, 0});
  expectNear(ball->GetComponent<Rigidbody3D>()->velocity(), {5 - 0.3f, 0, 0}, 2e-3f);
  EXPECT_EQ(count("SoundStep"), 1);
  EXPECT_EQ(count("SoundBoxHit"), 1);
}

struct WinCase {
  const char* name;
  Vec3 from;  // moving up by 5 a second into the object
  int boxHits;
};

class BallWinTest : public BallTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BallWinTest, TheWinObjectCompletesTheLevelWithTheWinSoundAndTakesTheBall) {
  const WinCase& c = GetParam();
  load();
  Ref<GameObject> ball = throwBall(c.from, {5, 0, 0});
  for (int i = 0; i < 60 && gm().CurrentGameState() != GameState::CompletedState; ++i) frames(1);
  EXPECT_EQ(gm().CurrentGameState(), GameState::CompletedState);
  EXPECT_FALSE(ball);
  EXPECT_EQ(count("SoundWin"), 1);
  EXPECT_EQ(count("SoundStep"), 0);
  EXPECT_EQ(count("SoundBoxHit"), c.boxHits);
}

INSTANTIATE_TEST_SUITE_P(WinObjects, BallWinTest,
                         ::testing::Values(WinCase{"Plain", {6, 3, 0}, 0}, WinCase{"NamedAsACap", {6, 6, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, WithoutALevelControllerTheWinObjectDoesNothing) {
  load();
  rt.Destroy(rt.Find("GameController"));
  frames(1);
  Ref<GameObject> ball = throwBall({6, 3, 0}, {5, 0, 0});
  frames(30);
  EXPECT_TRUE(ball);
  EXPECT_EQ(gm().CurrentGameState(), GameState::PlayState);
  EXPECT_EQ(count("SoundWin"), 0);
}

TEST_F(BallTest, ThePortalSendsTheBallOutOfTheExitAtTheOffsetItMetTheEntryAt) {
  load();
  Ref<GameObject> ball = throwBall({-5, 6, 0}, {4, 0, 0});
  untilContact(ball, {4, 0, 0});
  ASSERT_TRUE(ball);
  // The entry's left face is half a unit left of its centre.
  expectNear(ball->transform().position(), {4 - 0.5f, 6, 0}, 0.05f);
  expectNear(ball->GetComponent<Rigidbody3D>()->velocity(), {-4 + 0.5f, 0, 0}, 2e-3f);
  EXPECT_EQ(count("SoundMagicEnter"), 1);
  EXPECT_EQ(count("SoundStep"), 0);
  EXPECT_TRUE(rt.Find("Absorver")->findChild("EntryBurst")->GetComponent<ParticleSystem>()->isPlaying());
  GameObject* exitBurst = rt.Find("Reflector")->findChild("ExitBurst");
  EXPECT_TRUE(exitBurst->GetComponent<ParticleSystem>()->isPlaying());
  expectNear(exitBurst->transform().position(), {3.5f, 6, 0}, 0.05f);
}

TEST_F(BallTest, ABallThatLeavesTheViewIsRemoved) {
  load();
  Ref<GameObject> ball = throwBall({0, 5, 0}, {0, 0, 0});
  frames(2);
  ASSERT_TRUE(ball);
  ball->transform().setPosition({0, 30, 0});  // well above the top of the view
  frames(2);
  EXPECT_FALSE(ball);
}

}  // namespace
}  // namespace ps
