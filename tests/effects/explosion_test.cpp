// An explosion in two stages, in a real Box2D world: its zone pushes for the
// first 0.1 s only (the collider and the effector leave the world then), the
// object itself goes at 3 s.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/physics2d/world.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

int fixturesInWorld(b2World& world) {
  int n = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

TEST(ExplosionDestroy, PushesOnlyDuringItsFirstTenthOfASecondAndGoesAtThreeSeconds) {
  testing::GamePlay g({.dataDir = PINSLING_TEST_DATA "/effects"});
  GameRuntime& rt = g.rt;
  rt.loadSceneNow(PINSLING_TEST_DATA "/effects/scenes/explosion.json");
  Ref<GameObject> blast = rt.Find("Blast");
  Rigidbody2D* inside = rt.Find("Inside")->GetComponent<Rigidbody2D>();
  Rigidbody2D* outside = rt.Find("Outside")->GetComponent<Rigidbody2D>();

  // Started in frame 1 (1/60 s); 0.1 s later is frame 7.
  g.frames(6);
  EXPECT_GT(inside->velocity().x, 0.f) << "pushed away from the centre";
  ASSERT_TRUE(blast->GetComponent<CircleCollider2D>());
  ASSERT_TRUE(blast->GetComponent<PointEffector2D>());
  const int fixtures = fixturesInWorld(Physics2D::of(rt)->world());
  g.frames(1);
  EXPECT_FALSE(blast->GetComponent<CircleCollider2D>());
  EXPECT_FALSE(blast->GetComponent<PointEffector2D>());
  EXPECT_EQ(fixturesInWorld(Physics2D::of(rt)->world()), fixtures - 1) << "the zone's shape has left the world";
  const Vec2 pushed = inside->velocity();
  // Half a second on, the crate is still well within where the zone was.
  g.frames(30);
  EXPECT_LT(inside->position().x, 1.9f);
  EXPECT_EQ(inside->velocity().x, pushed.x);
  EXPECT_EQ(inside->velocity().y, pushed.y);
  EXPECT_EQ(outside->velocity().x, 0.f);

  // 3 s after frame 1 is frame 181.
  g.frames(180 - 37);
  EXPECT_TRUE(blast);
  g.frames(1);
  EXPECT_FALSE(blast);
}

}  // namespace
}  // namespace ps
