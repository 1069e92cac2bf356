// A push button at (0, 1) working a door's animator (Up and Down states), and
// a ball dropped on it under the 3D world's gravity.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/colliders.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

class PushButtonTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void SetUp() override {
    rt.loadSceneNow((boxtest::kFixtures / "scenes" / "push_button.json").string());
    frames(1);
    button = rt.Find("Button");
  }
  // Drops a ball of that name just above the button, and waits for the touch.
  void drop(const char* name) {
    GameObject* b = rt.Instantiate(rt.templateNamed("BoxBall"), Vec3{0, 1.5f, 0}, Quat::identity());
    b->setName(name);
    b->GetComponent<Rigidbody3D>()->setUseGravity(true);
    for (int i = 0; i < 60 && !down(); ++i) frames(1);
  }
  bool down() { return !button->GetComponent<Collider3D>()->enabled(); }
  bool doorDown() { return rt.Find("Door")->GetComponent<Animator>()->IsInState("Down"); }

  GameObject* button = nullptr;
};

TEST_F(PushButtonTest, TheBallSinksItForTwoSeconds) {
  drop("Ball");
  ASSERT_TRUE(down());
  EXPECT_NEAR(button->transform().position().y, 0.8f, 1e-5f);
  frames(1);
  EXPECT_TRUE(doorDown());
  frames(110);  // 1.85 s after
  EXPECT_TRUE(down());
  frames(12);
  EXPECT_FALSE(down());
  EXPECT_NEAR(button->transform().position().y, 1.f, 1e-5f);
  EXPECT_FALSE(doorDown());
}

TEST_F(PushButtonTest, APressAnywhereRaisesItAtOnce) {
  drop("Ball");
  ASSERT_TRUE(down());
  frames(10);
  play.press({5, 5});
  EXPECT_FALSE(down());
  EXPECT_NEAR(button->transform().position().y, 1.f, 1e-5f);
}

TEST_F(PushButtonTest, OnlyTheBallSinksIt) {
  drop("Rock");
  EXPECT_FALSE(down());
  EXPECT_FALSE(doorDown());
}

}  // namespace
}  // namespace ps
