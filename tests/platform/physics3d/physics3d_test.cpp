// The 3D physics layer on real Bullet worlds, through the real runtime:
// bodies and transforms, gravity, pushes, sleep, colliders and rays, contact
// begin, and a world for each scene that needs one.
#include "platform/physics3d/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/physics2d/components.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/components.h"
#include "platform/platform.h"
#include "runner/driver.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// The folder comes from the PINSLING_TEST_DATA macro at compile time. drop.json and flat.json, the
// scenes loaded by the contact and world tests, are read from it.
const fs::path kData = fs::path(PINSLING_TEST_DATA) / "physics3d";
constexpr float kStep = 0.02f;  // one frame of this length runs exactly one fixed step

// The name is kept as a string of its own, so an entry can still be compared by name after the
// other object has been destroyed.
struct Enter {
  std::string other;
  long frame = 0;
  Collision3D collision;
};

// Writes down every contact its object hears.
class Recorder : public Behaviour {
 public:
  static constexpr const char* kName = "Physics3DRecorder";
  static void describe(Fields<Recorder>&) {}

  std::vector<Enter> enters;
  // Optional: an empty function is skipped. Tests set it to change the scene from inside the
  // callback, and whatever a lambda captures must outlive the steps.
  std::function<void(Recorder&, const Collision3D&)> onEnter;

  void OnCollisionEnter(const Collision3D& c) override {
    // Written down before the hook runs, because the hook may destroy c.gameObject, and its name
    // could not be read after that.
    enters.push_back({c.gameObject->name(), gameObject().runtime().time().frameCount, c});
    if (onEnter) onEnter(*this, c);
  }
};

// The tolerance holds for each axis, not for the distance. With 0.03 on every axis a point may be
// about 0.052 away and still pass.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A runtime with helpers to build tiny scenes in code.
struct Scene {
  PlatformRuntime rt{{.dataDir = kData}};
  // Recorder must be in the registry before a scene is loaded or an object is given one, so it
  // goes in as the runtime is built.
  Scene() { rt.registry().add<Recorder>(); }

  // Physics3D::of gives null on a plain Runtime, as the last test shows. The dereference relies on
  // rt being a PlatformRuntime.
  Physics3D& physics() { return *Physics3D::of(rt); }
  void steps(int n) { ps::testing::stepFrames(rt, n, kStep); }
  // The position is local. With a parent it is an offset: a child at y -1.5 under a parent at y 3
  // starts at a world height of 1.5.
  GameObject& object(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
  }
  GameObject& ball(const char* name, Vec3 at, bool gravity = true, float radius = 0.5f) {
    GameObject& o = object(name, at);
    o.AddComponent<Rigidbody3D>()->setUseGravity(gravity);
    o.AddComponent<SphereCollider3D>()->radius = radius;
    return o;
  }
  // It gets no Rigidbody3D, so it stays where it is put, and contacts with it report a null
  // rigidbody.
  GameObject& box(const char* name, Vec3 at, Vec3 size) {
    GameObject& o = object(name, at);
    o.AddComponent<BoxCollider3D>()->size = size;
    return o;
  }
  // One metre thick and centred at y -0.5, so its top lies at y 0 and a ball of radius 0.5 rests
  // with its centre at 0.5. It reaches from -5 to 5 in x and z.
  GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {10, 1, 10}); }
  // The object must already have a Rigidbody3D; the pointer is not checked.
  static Rigidbody3D& body(GameObject& o) { return *o.GetComponent<Rigidbody3D>(); }
  // Gives back the recorder the object already has, so calls made before and after the steps read
  // the same log. One added after the steps starts empty, so attach it first to hear anything.
  static Recorder& recorder(GameObject& o) {
    Recorder* r = o.GetComponent<Recorder>();
    return r ? *r : *o.AddComponent<Recorder>();
  }
};

// --- contact begin ------------------------------------------------------------------

TEST(Physics3DContacts, ABallLandingOnABoxBeginsOnceToBothSidesWithPointsAndNormals) {
  Scene s;
  s.rt.loadSceneNow((kData / "drop.json").string());
  GameObject& ball = *s.rt.Find("Ball");
  GameObject& floor = *s.rt.Find("Floor");
  s.steps(150);  // landed and come to rest

  const auto& onBall = Scene::recorder(ball).enters;
  const auto& onFloor = Scene::recorder(floor).enters;
  // Landing takes about 32 of the 150 steps. A count of exactly one shows that the contact is not
  // begun again during the long rest that follows.
  ASSERT_EQ(onBall.size(), 1u);
  ASSERT_EQ(onFloor.size(), 1u);
  EXPECT_EQ(onBall[0].other, "Floor");
  EXPECT_EQ(onFloor[0].other, "Ball");
  // Both sides must hear of the contact in the same frame.
  EXPECT_EQ(onBall[0].frame, onFloor[0].frame);
  // 2 m of fall takes about 0.64 s.
  EXPECT_NEAR(onBall[0].frame * kStep, 0.64f, 0.05f);

  const Collision3D& seenByBall = onBall[0].collision;
  EXPECT_EQ(seenByBall.rigidbody, nullptr);  // the floor is scenery
  EXPECT_EQ(seenByBall.collider, floor.GetComponent<BoxCollider3D>());
  ASSERT_FALSE(seenByBall.contacts.empty());
  // Away from the touched floor, towards the ball; the floor's own points the other way.
  expectNear(seenByBall.contacts[0].normal, {0, 1, 0}, 1e-3f);
  expectNear(seenByBall.contacts[0].point, {0, 0, 0}, 0.05f);
  const Collision3D& seenByFloor = onFloor[0].collision;
  EXPECT_EQ(seenByFloor.rigidbody, ball.GetComponent<Rigidbody3D>());
  ASSERT_FALSE(seenByFloor.contacts.empty());
  expectNear(seenByFloor.contacts[0].normal, {0, -1, 0}, 1e-3f);
  // The speed of the impact, as the step began: about 6.3 m/s downwards.
  EXPECT_NEAR(seenByBall.relativeVelocity.y, 6.3f, 0.4f);
  // The velocity is the other side's minus one's own. For the ball that is 0 - (-6.3) = 6.3, for
  // the floor -6.3 - 0 = -6.3.
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -6.3f, 0.4f);

  // It rests on the floor.
  expectNear(ball.transform().position(), {0, 0.5f, 0}, 0.03f);
}

TEST(Physics3DContacts, AreHandedOutAfterTheStepSoAHookMayTakeColliders) {
  Scene s;
  GameObject& floor = s.floor();
  GameObject& ball = s.ball("Ball", {0, 1, 0});
  // The floor needs its recorder before the steps, since the test asks whether it still hears a
  // contact whose first listener switched it off.
  Scene::recorder(floor);
  // The first side to hear switches the floor off: the ball falls through,
  // and the floor still hears the contact that began.
  Scene::recorder(ball).onEnter = [](Recorder&, const Collision3D& c) { c.collider->setEnabled(false); };
  // A hook that destroys the other side at once.
  GameObject& other = s.ball("Other", {20, 1, 0});
  // A Ref reads as null once its object is destroyed, which is what the check after the steps
  // needs; a plain pointer would dangle.
  Ref<GameObject> step = &s.box("Step", {20, -0.5f, 0}, {1, 1, 1});
  Scene::recorder(other).onEnter = [&](Recorder&, const Collision3D& c) { s.rt.destroyNow(*c.gameObject); };

  s.steps(100);
  EXPECT_EQ(Scene::recorder(ball).enters.size(), 1u);
  EXPECT_EQ(Scene::recorder(floor).enters.size(), 1u);
  // Had the floor gone on holding it, the ball would rest at y 0.5. Being far below shows that the
  // change made in the hook took effect.
  EXPECT_LT(ball.transform().position().y, -2.f);
  EXPECT_EQ(step.get(), nullptr);
  EXPECT_LT(other.transform().position().y, -2.f);
}

TEST(Physics3DContacts, ABehaviourOnTheBodyHearsTheContactsOfItsChildsCollider) {
  Scene s;
  Recorder& onFloor = Scene::recorder(s.floor());
  GameObject& parent = s.object("Parent", {0, 3, 0});
  // The shape stands on one ball with a box above it, so it could topple. With rotation frozen
  // both heights can be worked out: the ball's bottom starts at 3 - 1.5 - 0.5 = 1, so everything
  // sinks by 1 m, the parent to 2 and the child to 0.5.
  parent.AddComponent<Rigidbody3D>()->freezeRotation = true;
  parent.AddComponent<BoxCollider3D>()->size = {0.5f, 0.5f, 0.5f};
  GameObject& child = s.object("Child", {0, -1.5f, 0}, &parent);
  child.AddComponent<SphereCollider3D>()->radius = 0.5f;
  Recorder& onParent = Scene::recorder(parent);
  Recorder& onChild = Scene::recorder(child);

  s.steps(150);
  // One shape: the child's ball stands on the floor with the parent above it.
  expectNear(child.transform().position(), {0, 0.5f, 0}, 0.03f);
  expectNear(parent.transform().position(), {0, 2.f, 0}, 0.03f);
  ASSERT_EQ(onFloor.enters.size(), 1u);
  // The floor is told the object whose collider touched it, the child, while the rigidbody is the
  // one on the parent that carries that collider.
  EXPECT_EQ(onFloor.enters[0].other, "Child");
  EXPECT_EQ(onFloor.enters[0].collision.rigidbody, parent.GetComponent<Rigidbody3D>());
  ASSERT_EQ(onChild.enters.size(), 1u);
  ASSERT_EQ(onParent.enters.size(), 1u);
  EXPECT_EQ(onParent.enters[0].other, "Floor");
  // The parent's own box and the child's sphere both count as attached to the one body.
  EXPECT_EQ(parent.GetComponent<Rigidbody3D>()->attachedColliders().size(), 2u);
}

// --- bodies -----------------------------------------------------------------------

TEST(Physics3DBodies, GravitySwitchedOffHoldsABodyAndSwitchedOnDropsIt) {
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 5, 0}, false);
  s.steps(25);
  // Half a second of steps with gravity off. The tolerance is tight enough to show even one step
  // of falling, which would move the ball by about 0.004 m.
  expectNear(ball.transform().position(), {0, 5, 0}, 1e-6f);
  Scene::body(ball).setUseGravity(true);
  s.steps(25);
  // 25 steps of 0.02 s make 0.5 s, so the speed is 9.81 * 0.5 = 4.905 m/s downwards. The ball has
  // fallen about 1.2 m by then, which puts it below y 4.
  EXPECT_NEAR(Scene::body(ball).velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_LT(ball.transform().position().y, 4.f);
}

TEST(Physics3DBodies, WorldGravityPullsEveryBodyThatUsesIt) {
  Scene s;
  EXPECT_EQ(s.physics().gravity(), Vec3(0, -9.81f, 0));
  s.physics().setGravity({2, 0, 0});
  GameObject& ball = s.ball("Ball", {0, 0, 0});
  s.steps(50);
  // 50 steps are one second, so 2 m/s² gives 2 m/s along x. The zero in y shows that the default
  // pull was replaced and not added to.
  expectNear(Scene::body(ball).velocity(), {2, 0, 0}, 0.02f);
}

struct Push {
  const char* name;
  ForceMode3D mode;
  float mass;
  bool stepFirst;   // a force shows only after the step it acts in
  float expected;  // the change of velocity along the push of 10
};

// GoogleTest finds this through the argument's type when it prints a parameter, so it must stay in
// the same namespace as Push. Without it a failure would show raw bytes in place of the name.
void PrintTo(const Push& p, std::ostream* os) { *os << p.name; }

class Physics3DPush : public ::testing::TestWithParam<Push> {};

TEST_P(Physics3DPush, ChangesTheVelocityByThePushOverTheMass) {
  const Push& p = GetParam();
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 0, 0}, false);
  // Gravity is off and nothing else touches the ball, so the push alone accounts for its velocity.
  // The mass is written before a first step, and the push comes after that step.
  Scene::body(ball).mass = p.mass;
  s.steps(1);
  Scene::body(ball).AddForce({10, 0, 0}, p.mode);
  if (p.stepFirst) s.steps(1);
  EXPECT_NEAR(Scene::body(ball).velocity().x, p.expected, 1e-4f);
  s.steps(1);  // it acted once
  // A force left in place would add its share again: the 0.05 m/s of the Force case would grow to
  // 0.1 in this second step.
  EXPECT_NEAR(Scene::body(ball).velocity().x, p.expected, 1e-4f);
}

// An impulse is divided by the mass, 10 / 4 = 2.5. A force is also multiplied by the step, 10 / 4
// * 0.02 = 0.05. The lambda turns each name into part of the test's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, Physics3DPush,
                         ::testing::Values(Push{"ImpulseOnOneKilogram", ForceMode3D::Impulse, 1, false, 10},
                                           Push{"ImpulseOnFourKilograms", ForceMode3D::Impulse, 4, false, 2.5f},
                                           Push{"VelocityChangeIgnoresMass", ForceMode3D::VelocityChange, 4, false, 10},
                                           Push{"ForceActsOverOneStep", ForceMode3D::Force, 4, true, 10 / 4.f * kStep}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics3DBodies, ACodeMovedTransformCarriesTheBodyAndKeepsItsVelocity) {
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 0, 0}, false);
  Scene::body(ball).setVelocity({1, 0, 0});
  s.steps(5);
  ball.transform().setPosition({5, 5, 0});
  s.steps(1);
  // The step starts from the new place and adds 1 m/s * 0.02 s, giving x 5.02. The jump itself
  // must not show up as velocity.
  expectNear(ball.transform().position(), {5 + kStep, 5, 0}, 1e-4f);
  expectNear(Scene::body(ball).velocity(), {1, 0, 0}, 1e-4f);
  // The ray asks the physics world rather than the transform, so it proves that the collider moved
  // along with the object.
  auto hit = s.physics().raycast({{5 + kStep, 10, 0}, {0, -1, 0}}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Ball");
}

TEST(Physics3DBodies, InterpolationDrawsTheBodyBetweenItsLastTwoSteps) {
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 0, 0}, false);
  Rigidbody3D& rb = Scene::body(ball);
  rb.interpolation = RigidbodyInterpolation::Interpolate;
  rb.setVelocity({1, 0, 0});
  // Frames of 1/60 s against steps of 1/50 s: the pose drawn lags the body
  // by one step and moves on every frame.
  float last = -1;
  // At frame 2 the clock stands at 0.0333 s and one step has run, to x 0.02. The 0.0133 s left
  // over is two thirds of a step, so the drawn x is 0.0133, which equals 2/60 - 0.02. Frame 1 is
  // left out because the formula is negative there, before any step has run.
  for (int frame = 1; frame <= 60; ++frame) {
    ps::testing::stepFrames(s.rt, 1);
    float x = ball.transform().position().x;
    if (frame >= 2) {
      EXPECT_NEAR(x, frame / 60.f - kStep, 2e-4f) << "frame " << frame;
    }
    // Starting last at -1 lets the first frame pass; after that the drawn pose may never go
    // backwards.
    EXPECT_GE(x, last);
    last = x;
  }
  // The smoothed pose is not taken for a move by code: the body went its whole way.
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

struct Wake {
  const char* name;
  std::function<void(Rigidbody3D&)> act;
};

void PrintTo(const Wake& p, std::ostream* os) { *os << p.name; }

class Physics3DWake : public ::testing::TestWithParam<Wake> {};

// Each action must wake the body at once, before any step, and the body must still be awake and
// have moved five steps later. A wake that did not last would pass the first check and fail the
// later ones.
TEST_P(Physics3DWake, WakesASleepingBody) {
  Scene s;
  // Gravity is off so that the body hangs still in the air and can fall asleep with nothing under
  // it.
  GameObject& ball = s.ball("Ball", {0, 5, 0}, false);
  Rigidbody3D& rb = Scene::body(ball);
  s.steps(150);  // still for three seconds
  ASSERT_TRUE(rb.IsSleeping());
  GetParam().act(rb);
  EXPECT_FALSE(rb.IsSleeping());
  s.steps(5);
  EXPECT_FALSE(rb.IsSleeping());
  // The limit is far below what the actions produce: 1 m/s for 0.1 s gives 0.1 m, and five steps
  // of gravity give about 0.06 m.
  EXPECT_GT(Vec3::distance(ball.transform().position(), {0, 5, 0}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Physics3DWake,
    ::testing::Values(Wake{"Velocity", [](Rigidbody3D& rb) { rb.setVelocity({0, 1, 0}); }},
                      Wake{"Impulse", [](Rigidbody3D& rb) { rb.AddForce({0, 1, 0}, ForceMode3D::Impulse); }},
                      Wake{"Force", [](Rigidbody3D& rb) { rb.AddForce({0, 500, 0}); }},
                      Wake{"GravityOn", [](Rigidbody3D& rb) { rb.setUseGravity(true); }},
                      Wake{"WakeUpWithGravityOn",
                           [](Rigidbody3D& rb) {
                             rb.useGravity = true;  // written directly: noticed at the next step
                             rb.WakeUp();
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics3DBodies, SleepStopsABodyUntilItIsWoken) {
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 5, 0});
  s.steps(5);
  // The body is put to sleep in mid-fall with gravity still on, so standing still afterwards can
  // only come from the sleep.
  Scene::body(ball).Sleep();
  EXPECT_TRUE(Scene::body(ball).IsSleeping());
  const Vec3 at = ball.transform().position();
  s.steps(20);
  // Exact equality is meant: a sleeping body is not moved at all, not even by a rounding error.
  EXPECT_EQ(ball.transform().position(), at);
  Scene::body(ball).WakeUp();
  s.steps(5);
  EXPECT_LT(ball.transform().position().y, at.y);
}

// --- colliders and rays -----------------------------------------------------------

TEST(Physics3DRays, TheWorldGivesTheNearestHitAndOneColliderOnlyItself) {
  Scene s;
  GameObject& near = s.box("Near", {0, 0, 5}, {2, 2, 2});
  GameObject& far = s.ball("Far", {0, 0, 10}, false);
  far.transform().setLocalScale({2, 2, 2});  // radius 1
  const Ray ray{{0, 0, 0}, {0, 0, 1}};

  // No step has run yet, so the query itself must take in the colliders and the scale set since
  // the scene was made. The box's front face is at 5 - 1 = 4.
  auto hit = s.physics().raycast(ray, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near.GetComponent<BoxCollider3D>());
  EXPECT_NEAR(hit->distance, 4, 1e-5f);
  expectNear(hit->point, {0, 0, 4}, 1e-5f);
  expectNear(hit->normal, {0, 0, -1}, 1e-5f);

  RaycastHit3D one;
  // Asking one collider ignores the nearer box in the way. The sphere's front is at 10 - 1 = 9, so
  // a limit of 8.9 just misses it, as 3.9 just misses the box at 4 in the world query.
  ASSERT_TRUE(far.GetComponent<SphereCollider3D>()->Raycast(ray, one, 100));
  EXPECT_NEAR(one.distance, 9, 1e-4f);
  expectNear(one.normal, {0, 0, -1}, 1e-4f);
  EXPECT_FALSE(far.GetComponent<SphereCollider3D>()->Raycast(ray, one, 8.9f));

  EXPECT_FALSE(s.physics().raycast(ray, 3.9f));
  EXPECT_FALSE(s.physics().raycast({{0, 3, 0}, {0, 0, 1}}, 100));  // passes above both
}

TEST(Physics3DRays, ATurnedBoxIsHitOnItsTurnedFace) {
  Scene s;
  GameObject& box = s.box("Box", {0, 0, 0}, {2, 2, 2});
  box.transform().setEulerAngles({0, 45, 0});
  auto hit = s.physics().raycast({{0, 0, -5}, {0, 0, 1}}, 10);
  ASSERT_TRUE(hit);
  // Turned by 45 degrees, the box points an edge at the ray. Half the diagonal of a 2 by 2 square
  // is 1.414, so the hit comes at 5 - 1.414 = 3.586.
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.f), 1e-4f);
  // The ray meets the edge where two faces join, and either may be reported. Their normals differ
  // only in the sign of x, so only its size is checked.
  EXPECT_NEAR(std::abs(hit->normal.x), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST(Physics3DColliders, ASwitchedOffColliderIsNeitherHitNorTouched) {
  Scene s;
  GameObject& floor = s.floor();
  auto* collider = floor.GetComponent<BoxCollider3D>();
  collider->setEnabled(false);
  GameObject& ball = s.ball("Ball", {0, 1, 0});
  Recorder& onBall = Scene::recorder(ball);
  // At z 3 the ray passes clear of the ball, whose radius is 0.5 around z 0, so the floor is the
  // only thing it could hit.
  const Ray down{{0, 5, 3}, {0, -1, 0}};
  RaycastHit3D hit;

  EXPECT_FALSE(s.physics().raycast(down, 100));
  EXPECT_FALSE(collider->Raycast(down, hit, 100));
  s.steps(50);
  EXPECT_TRUE(onBall.enters.empty());
  EXPECT_LT(ball.transform().position().y, -1.f);

  // Switched back on with no step before the queries: both the world's ray and the collider's own
  // must see the change at once.
  collider->setEnabled(true);
  EXPECT_TRUE(s.physics().raycast(down, 100));
  EXPECT_TRUE(collider->Raycast(down, hit, 100));
}

struct Reshape {
  const char* name;
  std::function<void(GameObject&)> change;
  float restingHeight;  // of the object, once the floor has pushed it out
};

void PrintTo(const Reshape& p, std::ostream* os) { *os << p.name; }

class Physics3DReshape : public ::testing::TestWithParam<Reshape> {};

// The ball first settles at 0.5 so that the change reaches a body already resting on the floor.
// Each change makes it overlap the floor by 0.5, and 60 steps give the floor time to push it out.
TEST_P(Physics3DReshape, AChangeBetweenStepsReshapesTheBody) {
  Scene s;
  s.floor();
  GameObject& ball = s.ball("Ball", {0, 0.5f, 0});
  s.steps(20);
  expectNear(ball.transform().position(), {0, 0.5f, 0}, 0.03f);
  GetParam().change(ball);
  s.steps(60);
  EXPECT_NEAR(ball.transform().position().y, GetParam().restingHeight, 0.03f);
}

// Each case ends at height 1 for its own reason: a radius of 1; a radius of 0.5 times the largest
// axis of the scale, 2; or a sphere set 0.5 below its object, which adds 0.5 to the usual resting
// height of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Changes, Physics3DReshape,
    ::testing::Values(Reshape{"Radius", [](GameObject& o) { o.GetComponent<SphereCollider3D>()->radius = 1; }, 1.f},
                      Reshape{"Scale", [](GameObject& o) { o.transform().setLocalScale({2, 1, 1}); }, 1.f},
                      Reshape{"Center", [](GameObject& o) { o.GetComponent<SphereCollider3D>()->center = {0, -0.5f, 0}; },
                              1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics3DColliders, ATriggerIsHitByRaysButNotTouched) {
  Scene s;
  GameObject& zone = s.floor();
  zone.GetComponent<BoxCollider3D>()->isTrigger = true;
  GameObject& ball = s.ball("Ball", {0, 1, 0});
  Recorder& onBall = Scene::recorder(ball);
  s.steps(50);
  EXPECT_TRUE(onBall.enters.empty());
  EXPECT_LT(ball.transform().position().y, -1.f);
  // The ray goes down at x 3, to the side of the falling ball, so the floor is what it has to
  // find.
  auto hit = s.physics().raycast({{3, 5, 0}, {0, -1, 0}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
}

// --- pointer presses ---------------------------------------------------------------

class Pressed : public Behaviour {
 public:
  static constexpr const char* kName = "Pressed3D";
  static void describe(Fields<Pressed>&) {}
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

TEST(Physics3DPointer, APressOnNothing2DGoesToTheNearest3DColliderOffTheIgnoredLayer) {
  Scene s;
  // Scene registers only Recorder, so a test that uses Pressed must register it before adding one.
  s.rt.registry().add<Pressed>();
  GameObject& cam = s.object("Camera", {0, 0, -10});
  cam.AddComponent<Camera>();
  GameObject& front = s.box("Front", {0, 0, 0}, {1, 1, 1});
  GameObject& back = s.box("Back", {0, 0, 3}, {4, 4, 1});
  // It overlaps the back box on screen, so a press there has two takers. The back box's count
  // staying at 1 shows that the 2D collider kept the press to itself.
  GameObject& flat = s.object("Flat", {1.5f, 0, 0});  // in front of the back box
  flat.AddComponent<BoxCollider2D>();
  for (GameObject* o : {&front, &back, &flat}) o->AddComponent<Pressed>();
  front.setLayer(kIgnorePointerLayer);

  runner::Driver play(s.rt, nullptr, kStep);
  // Takes a world point, turns it into a screen point through the camera, and lets go again
  // afterwards so that the next call counts as a new press.
  auto press = [&](Vec3 world) {
    play.press(cam.GetComponent<Camera>()->WorldToScreenPoint(world));
    play.release(Vec2{0, 0});
  };
  press({0, 0, 0});  // the front box is on the ignored layer: the one behind it
  press({1.5f, 0, 0});  // a 2D collider goes first
  // The back box reaches only to y 2, so y 4 lies above everything.
  press({0, 4, 0});  // nothing
  EXPECT_EQ(front.GetComponent<Pressed>()->downs, 0);
  EXPECT_EQ(back.GetComponent<Pressed>()->downs, 1);
  EXPECT_EQ(flat.GetComponent<Pressed>()->downs, 1);
  // Off the ignored layer the front box is the nearest collider again, and the same press that
  // went through it before now lands on it.
  front.setLayer(0);
  press({0, 0, 0});
  EXPECT_EQ(front.GetComponent<Pressed>()->downs, 1);
}

// A perspective camera looks down a slanted line of sight, and each press
// lands on a small box placed where the camera's own projection puts that
// screen point, at a depth of its own: a ray built any other way misses the
// boxes off the centre and off z = 0.
struct ScreenPress {
  const char* name;
  // Measured from the lower left corner: the points named Top have a y near 1.
  Vec2 at;      // share of the screen's width and height
  float depth;  // along the line of sight from the camera
};

TEST(Physics3DPointer, APerspectivePressHitsTheColliderUnderThePointerAtAnyDepth) {
  const ScreenPress presses[] = {
      {"Centre", {0.5f, 0.5f}, 12.f},     {"TopLeft", {0.1f, 0.9f}, 6.f},    {"TopRight", {0.9f, 0.85f}, 18.f},
      {"BottomLeft", {0.12f, 0.1f}, 9.f}, {"BottomRight", {0.88f, 0.15f}, 25.f}, {"Left", {0.05f, 0.5f}, 15.f},
  };
  Scene s;
  s.rt.registry().add<Pressed>();
  GameObject& camObject = s.object("Camera", {1, 2, -10});
  // Turned on two axes, and placed off the origin, so that a ray taken straight along z or from
  // the wrong place would miss the small boxes.
  camObject.transform().setRotation(Quat::fromEulerDegrees({10, -15, 0}));
  Camera& cam = *camObject.AddComponent<Camera>();
  cam.orthographic = false;
  cam.fieldOfView = 60.f;
  const Vec2 screen{static_cast<float>(s.rt.screenWidth()), static_cast<float>(s.rt.screenHeight())};
  std::vector<GameObject*> boxes;
  // All the boxes are made before the first press, so each press must also pick the right one
  // among six.
  for (const ScreenPress& p : presses) {
    const Vec2 point{p.at.x * screen.x, p.at.y * screen.y};
    GameObject& box = s.box(p.name, cam.ScreenToWorldPoint(Vec3{point.x, point.y, p.depth}), {0.3f, 0.3f, 0.3f});
    box.AddComponent<Pressed>();
    boxes.push_back(&box);
  }
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const ScreenPress& p = presses[i];
    SCOPED_TRACE(p.name);
    const Vec2 point{p.at.x * screen.x, p.at.y * screen.y};
    // Checks the placing first, to within half a pixel. If this fails the test stops here, so a
    // miss further down is the fault of the press ray and not of a badly placed box.
    const Vec2 shown = cam.WorldToScreenPoint(boxes[i]->transform().position());
    ASSERT_NEAR(shown.x, point.x, 0.5f) << "the box sits under the point";
    ASSERT_NEAR(shown.y, point.y, 0.5f) << "the box sits under the point";
    // Asks the 3D layer directly, without the driver. An empty optional means that no collider
    // took the press.
    std::optional<GameObject*> taken = s.physics().pointerPressed(point);
    EXPECT_EQ(taken ? (*taken)->name() : "nothing", p.name);
  }
}

// --- worlds -----------------------------------------------------------------------

TEST(Physics3DWorlds, EachSceneWithThreeDPhysicsGetsAFreshWorldAndOthersNone) {
  Scene s;
  s.rt.loadSceneNow((kData / "flat.json").string());
  s.steps(5);
  EXPECT_FALSE(s.physics().hasWorld());

  s.rt.loadSceneNow((kData / "drop.json").string());
  // The world exists as soon as the scene is loaded, before any step.
  EXPECT_TRUE(s.physics().hasWorld());
  s.steps(100);
  EXPECT_EQ(Scene::recorder(*s.rt.Find("Ball")).enters.size(), 1u);

  s.rt.loadSceneNow((kData / "flat.json").string());
  EXPECT_FALSE(s.physics().hasWorld());
  // With no world a ray simply finds nothing.
  EXPECT_FALSE(s.physics().raycast({{0, 5, 0}, {0, -1, 0}}, 100));

  // The same scene again plays as it did: the old contacts are gone with
  // the old world.
  s.rt.loadSceneNow((kData / "drop.json").string());
  s.steps(100);
  // Two loads of drop.json make two worlds; the two loads of flat.json add none.
  EXPECT_EQ(s.physics().worldsMade(), 2);
  EXPECT_EQ(Scene::recorder(*s.rt.Find("Ball")).enters.size(), 1u);
}

TEST(Physics3DWorlds, APlainRuntimeHasNoThreeDPhysicsAndItsComponentsStayInert) {
  Runtime rt({.dataDir = kData});
  EXPECT_EQ(Physics3D::of(rt), nullptr);
  // A plain Runtime is given the component type by hand here, so that the body can be created
  // without the physics layer.
  rt.registry().add<Rigidbody3D>();
  GameObject& o = rt.createObject("Ball");
  Rigidbody3D* rb = o.AddComponent<Rigidbody3D>();
  rb->setVelocity({1, 0, 0});
  rb->AddForce({1, 0, 0}, ForceMode3D::Impulse);
  ps::testing::stepFrames(rt, 3, kStep);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
  // The velocity reads back as it was set, the impulse adds nothing to it, and the object does not
  // move.
  EXPECT_EQ(rb->velocity(), Vec3(1, 0, 0));
}

}  // namespace
}  // namespace ps
