// Teleporters through real trigger zones: a pair of portals in open space,
// end B turned a quarter to the left, and a ball and a rock sent into them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

class TeleportTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  TeleportTest() : GamePlay({.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    rt.loadSceneNow(PINSLING_TEST_DATA "/gadgets/scenes/teleport.json");
    portal[0] = rt.Find("Teleporter")->findChild("A");
    portal[1] = rt.Find("Teleporter")->findChild("B");
    frames(1);
  }
  GameObject& ball() { return *rt.Find("Ball"); }
  Rigidbody2D& body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
  bool live(int end) { return portal[end]->GetComponent<CapsuleCollider2D>()->enabled(); }
  bool trail() { return ball().GetComponent<TrailRenderer>()->enabled(); }
  Vec2 at(GameObject& o) { return o.transform().position().xy(); }
  // Sends `o` at `velocity` into the portal `end`, from 1.2 units before it
  // (from its middle when at rest).
  void send(GameObject& o, int end, Vec2 velocity) {
    o.transform().setPosition(Vec3(at(*portal[end]) - velocity.normalized() * 1.2f));
    body(o).setVelocity(velocity);
  }
  // Either portal gone dead: something went through.
  bool portalsDead() { return !live(0) || !live(1); }
  int flashes() {
    int n = 0;
    for (const auto& o : rt.sceneObjects()) n += o->name() == "TeleportFlash";
    return n;
  }
  static bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return Vec2::distance(a, b) < tolerance; }

  Ref<GameObject> portal[2];
};

struct JumpCase {
  const char* name;
  int entry;  // 0: A, 1: B
  Vec2 velocity;
  Vec2 exitVelocity;  // A points up (0, 1), B to the left (-1, 0)
};

class TeleportJumpTest : public TeleportTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TeleportJumpTest, LeavesTheOtherPortalAtTheEntrySpeedAlongItsUpAxis) {
  const JumpCase& c = GetParam();
  send(ball(), c.entry, c.velocity);
  ASSERT_TRUE(until([&] { return portalsDead(); }, 119)) << "the ball never entered";
  GameObject& exit = *portal[1 - c.entry];
  EXPECT_TRUE(near(at(ball()), at(exit), 1e-4f)) << at(ball()).x << ", " << at(ball()).y;
  const Vec2 v = body(ball()).velocity();
  EXPECT_TRUE(near(v, c.exitVelocity)) << v.x << ", " << v.y;
  EXPECT_FALSE(live(0));
  EXPECT_FALSE(live(1));
  EXPECT_EQ(flashes(), 2) << "one at each portal";
}

INSTANTIATE_TEST_SUITE_P(
    Teleport, TeleportJumpTest,
    ::testing::Values(JumpCase{"AToBFromTheLeft", 0, {5, 0}, {-5, 0}},
                      JumpCase{"AToBFromAbove", 0, {0, -3}, {-3, 0}},
                      JumpCase{"BToAOnASlant", 1, {3, -4}, {0, 5}},
                      JumpCase{"AtRestComesOutAtRest", 0, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sent from A to B, the ball is thrown straight back through B: B takes no
// notice of it, nor does A, until the dead time is over.
TEST_F(TeleportTest, BothPortalsAndTheTrailStayOffForTheDeadTimeThenComeBack) {
  send(ball(), 0, {5, 0});
  ASSERT_TRUE(until([&] { return portalsDead(); }, 119));
  send(ball(), 1, {6, 0});
  int dead = 0;
  while (dead < 120 && !live(0)) {
    EXPECT_FALSE(trail()) << "frame " << dead;
    EXPECT_FALSE(live(1)) << "frame " << dead;
    EXPECT_TRUE(near(body(ball()).velocity(), {6, 0})) << "sent in the dead time, frame " << dead;
    frames(1);
    ++dead;
  }
  EXPECT_NEAR(dead / 60.f, 0.5f, 1.5f / 60) << dead << " frames";
  EXPECT_GT(at(ball()).x, at(*portal[1]).x + 0.7f) << "it went right through B";
  EXPECT_TRUE(live(1));
  EXPECT_TRUE(trail());
  send(ball(), 1, {6, 0});
  ASSERT_TRUE(until([&] { return portalsDead(); }, 119)) << "B is live again";
  EXPECT_TRUE(near(at(ball()), at(*portal[0]), 1e-4f));
}

TEST_F(TeleportTest, ObjectsOtherThanTheBallPassThrough) {
  GameObject& rock = *rt.Find("Rock");
  send(rock, 0, {5, 0});
  for (int i = 0; i < 40; ++i) {
    frames(1);
    ASSERT_TRUE(live(0) && live(1)) << "frame " << i;
  }
  EXPECT_GT(at(rock).x, 0.5f) << "went through A";
  EXPECT_NEAR(at(rock).y, 0.f, 1e-4f);
  EXPECT_TRUE(near(body(rock).velocity(), {5, 0}));
}

}  // namespace
}  // namespace ps
