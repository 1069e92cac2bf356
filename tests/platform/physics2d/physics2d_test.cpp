// The 2D physics layer on real Box2D worlds: bodies and transforms, shapes,
// contact and trigger events, joints, effectors and picking.
#include "platform/physics2d/world.h"
#include "platform/platform.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Root of the scene files these tests load, impact.json and joints.json. The same folder is handed
// to each runtime as its data folder. PINSLING_TEST_DATA has to be defined by the build, or
// nothing here compiles.
const fs::path kData = fs::path(PINSLING_TEST_DATA) / "physics";
// Fifty frames make one second, which is how the step counts below turn into distances: a body at
// 2 units per second covers 2 units in 50 steps.
constexpr float kStep = 0.02f;  // one frame of this length runs exactly one fixed step

// Writes down every physics callback its object receives.
struct Hit {
  std::string kind;  // enter, stay, tenter, texit
  std::string other;
  // The runtime's frame count when the callback ran, so that a test can tell a stay in the very
  // next step from a late one.
  long frame = 0;
  // This and the two fields below are filled for collisions only; a trigger hit keeps their
  // defaults, because its callback brings nothing but the other collider.
  Vec2 relativeVelocity{};
  int contactCount = 0;
  ContactPoint2D contact{};
};

// Four callbacks end in note(), which appends one Hit; collisions pass through record() first,
// which then completes that Hit. The end of a collision is not listened to, so a ball that bounces
// off a wall logs "enter Wall" and possibly stays, with nothing for the parting.
class Recorder : public Behaviour {
 public:
  static constexpr const char* kName = "PhysicsRecorder";
  static void describe(Fields<Recorder>&) {}

  std::vector<Hit> hits;
  // The hits vanish together with the recorder. Tests that destroy objects from within a callback
  // point several recorders at one vector of their own and read that afterwards.
  std::vector<std::string>* journal = nullptr;  // outlives the object: "Self kind Other"
  std::function<void(Recorder&, const Collision2D&)> onEnter;
  std::function<void(Recorder&, Collider2D&)> onTrigger;

  void OnCollisionEnter2D(const Collision2D& c) override {
    record("enter", c);
    // The hook runs after the hit is written down, since it may destroy this object or the other
    // one. Nothing in this method touches either of them once it returns.
    if (onEnter) onEnter(*this, c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { record("stay", c); }
  void OnTriggerEnter2D(Collider2D& other) override {
    note("tenter", other);
    if (onTrigger) onTrigger(*this, other);
  }
  void OnTriggerExit2D(Collider2D& other) override { note("texit", other); }

  // Gives the hits in the order heard, as "kind other", for example "tenter Ball". Stays are left
  // out by default because their number depends on how many steps the test ran; passing true keeps
  // them, so that an unwanted collision would show up too.
  std::vector<std::string> log(bool withStays = false) const {
    std::vector<std::string> out;
    for (const Hit& h : hits)
      if (withStays || h.kind != "stay") out.push_back(h.kind + " " + h.other);
    return out;
  }
  int count(const std::string& kind) const {
    int n = 0;
    for (const Hit& h : hits) n += h.kind == kind;
    return n;
  }
  // The pointer leads into the hits vector: a later callback can make the vector grow and leave it
  // dangling. Use it before the next step, or ask again. Null means no hit of that kind.
  const Hit* first(const std::string& kind) const {
    for (const Hit& h : hits)
      if (h.kind == kind) return &h;
    return nullptr;
  }

 private:
  long frame() const { return gameObject().runtime().time().frameCount; }
  // Copies the other object's name and the frame instead of keeping a reference, so the entry can
  // still be read after the other object is gone.
  void note(const char* kind, Collider2D& other) {
    Hit h;
    h.kind = kind;
    h.other = other.gameObject().name();
    h.frame = frame();
    hits.push_back(h);
    if (journal) journal->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
  }
  void record(const char* kind, const Collision2D& c) {
    note(kind, *c.collider);
    // note() has just appended the entry for this very collision, so back() is the one to
    // complete. Nothing may be pushed in between.
    hits.back().relativeVelocity = c.relativeVelocity;
    hits.back().contactCount = c.contactCount;
    // Keeps the first contact point only, and counts on a reported collision having at least one.
    hits.back().contact = c.GetContact(0);
  }
};

using Names = std::vector<std::string>;

// A runtime with helpers to build tiny scenes in code.
struct Scene {
  PlatformRuntime rt{{.dataDir = kData}};
  Scene() { rt.registry().add<Recorder>(); }

  void steps(int n) {
    ps::testing::stepFrames(rt, n, kStep);
  }
  // The position is local: under a parent it counts from the parent, so a child at {2, 0, 0} below
  // a parent at {0, 5, 0} stands at {2, 5, 0}. Without a parent it is the world position. The z
  // value is the depth that picking sorts by.
  GameObject& object(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
  }
  // A dynamic ball free of gravity unless told otherwise.
  GameObject& ball(const char* name, Vec2 at, Vec2 velocity = {}, float radius = 0.25f, float gravityScale = 0) {
    GameObject& o = object(name, at);
    auto* rb = o.AddComponent<Rigidbody2D>();
    rb->gravityScale = gravityScale;
    rb->setVelocity(velocity);
    o.AddComponent<CircleCollider2D>()->radius = radius;
    // AddComponent has already run by the time the radius is written, so the collider is told to
    // take the new value now instead of at a later step. Tests may then probe or step at once.
    o.GetComponent<CircleCollider2D>()->refresh();
    return o;
  }
  // Without a Rigidbody2D the box is static scenery, attached to no body. Tests that want it to
  // move add a body to the returned object afterwards.
  GameObject& box(const char* name, Vec3 at, Vec2 size, bool trigger = false) {
    GameObject& o = object(name, at);
    auto* c = o.AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    c->refresh();
    return o;
  }
  // The object's recorder, added when it has none: before the steps to hear.
  static Recorder& recorder(GameObject& o) {
    // One recorder per object: asking twice gives the same one, so its hits are not split between
    // two. The reference is good only as long as the object lives.
    auto* r = o.GetComponent<Recorder>();
    return r ? *r : *o.AddComponent<Recorder>();
  }
};

// Compares each axis by itself, not the distance between the points. A tolerance of 0 asks for
// equal values.
void expectNear(Vec2 actual, Vec2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- bodies ------------------------------------------------------------------------

// An empty world is not stepped; what comes into it later moves and meets
// as in a world that never stopped, and so after it has been emptied again.
TEST(Physics2DBodies, AnEmptyWorldMovesWhatComesIntoItLater) {
  Scene s;
  s.steps(5);
  GameObject& floor = s.box("Floor", {0, -3, 0}, {10, 1});
  GameObject& ball = s.ball("Ball", {}, {}, 0.25f, 1);
  Recorder& heard = Scene::recorder(ball);
  s.steps(100);
  // The floor's centre is at -3 and it is 1 high, so its top lies at -2.5; a ball of radius 0.25
  // rests with its centre at -2.25. The fall takes about 0.7 of the 2 seconds stepped, which
  // leaves time to come to rest.
  EXPECT_NEAR(ball.transform().position().y, -2.25f, 0.05f);
  EXPECT_EQ(heard.log(), (Names{"enter Floor"}));
  s.rt.Destroy(&ball);
  s.rt.Destroy(&floor);
  s.steps(5);
  // The second arrival drifts without gravity at 2 units per second. A world that lost time while
  // it was empty, or made up for it afterwards, would put it somewhere else than x = 2.
  GameObject& again = s.ball("Again", {}, {2, 0});
  s.steps(50);  // one second
  EXPECT_NEAR(again.transform().position().x, 2.f, 0.05f);
}

// A plain force shows in the velocity only after the next step and is then used up, while an
// impulse shows before any step. The cases differ in mass to prove that the push is divided by it.
TEST(Physics2DBodies, ForceActsOverTheNextStepImpulseAtOnce) {
  struct Case {
    const char* name;
    float mass;
    std::function<void(Rigidbody2D&)> push;
    Vec3 atOnce;     // velocity x, y and spin in degrees per second right after the push
    Vec3 afterStep;  // the same after one fixed step, and after a second one
  };
  const float dt = kStep;
  const Case cases[] = {
      {"force",
       2,
       [](Rigidbody2D& rb) {
         // With no mode given the push counts as a force: 10 over 0.02 s on a mass of 2 gives 10 *
         // 0.02 / 2 = 0.1 units per second, and nothing before the step.
         rb.AddForce({10, 0});
       },
       {0, 0, 0},
       {10 * dt / 2, 0, 0}},
      {"force on a light body",
       0.5f,
       [](Rigidbody2D& rb) {
         rb.AddForce({0, 3});
       },
       {0, 0, 0},
       {0, 3 * dt / 0.5f, 0}},
      {"impulse",
       2,
       [](Rigidbody2D& rb) {
         // An impulse skips the step length: 10 / 2 = 5 units per second at once.
         rb.AddForce({10, 0}, ForceMode2D::Impulse);
       },
       {5, 0, 0},
       {5, 0, 0}},
      // A unit box of mass 3 has the inertia 3 * (1 + 1) / 12 whatever its density.
      {"angular impulse",
       3,
       [](Rigidbody2D& rb) { rb.AddTorque(1, ForceMode2D::Impulse); },
       {0, 0, 2 * kRadToDeg},
       {0, 0, 2 * kRadToDeg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& o = s.object("Body", {});
    auto* rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    // Written straight into the fields after the body exists.
    rb->mass = c.mass;
    rb->gravityScale = 0;
    // Gravity and spin damping are off so that the push alone changes the velocity. The angular
    // case relies on it: the inertia is 0.5, so a unit impulse gives 2 radians or about 114.6
    // degrees per second, which must stay the same over the steps.
    rb->angularDrag = 0;
    c.push(*rb);
    auto spin = [&] { return Vec3{rb->velocity().x, rb->velocity().y, rb->angularVelocity()}; };
    // The check comes before the step in each round, so the first round sees the body before
    // physics has run. Expecting afterStep twice proves that a force acts for one step only: if it
    // stayed on, the first case would read 0.2 in the last round instead of 0.1.
    for (Vec3 expected : {c.atOnce, c.afterStep, c.afterStep}) {
      Vec3 v = spin();
      EXPECT_NEAR(v.x, expected.x, 1e-5f);
      EXPECT_NEAR(v.y, expected.y, 1e-5f);
      EXPECT_NEAR(v.z, expected.z, 1e-3f);
      s.steps(1);
    }
  }
}

TEST(Physics2DBodies, TransformFollowsBodyAndMovedTransformMovesBody) {
  Scene s;
  GameObject& o = s.object("Crate", {0, 10, 3});
  auto* rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<BoxCollider2D>();
  rb->setAngularVelocity(90);
  s.steps(10);
  Vec3 p = o.transform().position();
  EXPECT_LT(p.y, 9.9f);
  // Compared for equality, not nearness: the transform has to carry the same numbers as the body.
  // The depth of 3 is no business of the physics and has to survive the copying.
  EXPECT_EQ(p.x, rb->position().x);
  EXPECT_EQ(p.y, rb->position().y);
  EXPECT_EQ(p.z, 3.f);
  EXPECT_NEAR(o.transform().angle(), rb->rotation(), 1e-3f);
  // 90 degrees per second for 10 steps of 0.02 s make 18 degrees; the tolerance leaves room for
  // damping.
  EXPECT_NEAR(rb->rotation(), 18.f, 0.5f);

  // Code that sets the position places the body there; it keeps falling from
  // that point on.
  o.transform().setPosition({-4, 2, 3});
  float vy = rb->velocity().y;
  s.steps(1);
  EXPECT_NEAR(rb->position().x, -4.f, 1e-4f);
  // Box2D changes the velocity first and then moves the body with the new velocity. The step
  // therefore already includes this step's gravity, 9.81 * 0.02 = 0.196 units per second, on top
  // of the speed the body had before it was placed.
  EXPECT_NEAR(rb->position().y, 2.f + (vy - 9.81f * kStep) * kStep, 1e-4f);
  EXPECT_LT(rb->velocity().y, vy);
}

// The pin is a static body of its own, so the simulation would leave it where it is; its place has
// to come from the parent's transform instead.
TEST(Physics2DBodies, ChildBodyIsCarriedByItsMovingParent) {
  Scene s;
  GameObject& platform = s.object("Platform", {});
  auto* carrier = platform.AddComponent<Rigidbody2D>();
  carrier->bodyType = BodyType2D::Kinematic;
  platform.AddComponent<BoxCollider2D>()->size = {4, 0.2f};
  GameObject& pin = s.object("Pin", {0, 1, 0}, &platform);
  auto* pinBody = pin.AddComponent<Rigidbody2D>();
  pinBody->bodyType = BodyType2D::Static;
  pin.AddComponent<BoxCollider2D>()->size = {0.2f, 0.5f};
  s.steps(1);

  // A kinematic body travels during the step, so the platform is at {1, 0} only after the next
  // one. The pin's local {0, 1} then puts it at {1, 1}.
  carrier->MovePosition({1, 0});
  s.steps(1);
  // Asked right after the step that moved the platform, before another step has run. The position
  // of the pin's own body is checked one step later.
  EXPECT_EQ(Physics2D::of(s.rt)->pick({1, 1}), &pin);  // picked where it is drawn
  s.steps(1);
  expectNear(pinBody->position(), {1, 1}, 1e-5f);
}

// An awake dynamic body is physics' own even under a moving parent: writing
// the parent's transform must not drag the child's along.
TEST(Physics2DBodies, AwakeChildBodyIsNotDraggedByItsFallingParent) {
  Scene s;
  GameObject& parent = s.object("Parent", {0, 5, 0});
  GameObject& child = s.object("Child", {2, 0, 0}, &parent);
  auto* own = child.AddComponent<Rigidbody2D>();  // made before the parent's, so it is listed first
  own->gravityScale = 0;
  child.AddComponent<CircleCollider2D>();
  parent.AddComponent<Rigidbody2D>();
  parent.AddComponent<CircleCollider2D>();
  s.steps(20);
  // In 20 steps the parent falls about 0.82 units, from 5 to 4.18. A child dragged along would be
  // found near that height; left to itself and free of gravity it stays at its starting place, {0,
  // 5} plus {2, 0}.
  EXPECT_LT(parent.transform().position().y, 4.5f);
  expectNear(own->position(), {2, 5}, 1e-5f);
  // The child's transform hangs below the falling one, so holding its world position means that
  // its local position has to be worked out anew as the parent sinks.
  expectNear(child.transform().position().xy(), {2, 5}, 1e-4f);
}

TEST(Physics2DBodies, MovePositionTravelsDuringTheStepOnlyWhenKinematic) {
  struct Case {
    BodyType2D type;
    // True when MovePosition puts the body and its transform at the target before any step has
    // run.
    bool placedAtOnce;
  };
  for (Case c : {Case{BodyType2D::Kinematic, false}, Case{BodyType2D::Dynamic, true}, Case{BodyType2D::Static, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Scene s;
    GameObject& o = s.object("Mover", {});
    auto* rb = o.AddComponent<Rigidbody2D>();
    rb->setBodyType(c.type);
    rb->gravityScale = 0;
    o.AddComponent<BoxCollider2D>();
    rb->MovePosition({1, 0.5f});
    expectNear(rb->position(), c.placedAtOnce ? Vec2{1, 0.5f} : Vec2{}, 1e-6f);
    expectNear(o.transform().position().xy(), c.placedAtOnce ? Vec2{1, 0.5f} : Vec2{}, 1e-6f);
    // The travelling body gets just the speed that covers the way in one step: 1 / 0.02 = 50 and
    // 0.5 / 0.02 = 25 units per second.
    if (!c.placedAtOnce) expectNear(rb->velocity(), {1 / kStep, 0.5f / kStep}, 1e-3f);
    s.steps(1);
    expectNear(rb->position(), {1, 0.5f}, 1e-5f);
    expectNear(o.transform().position().xy(), {1, 0.5f}, 1e-5f);
    // The speed was lent for that one step. If it stayed, the extra step below would carry the
    // body another {1, 0.5} past its target.
    expectNear(rb->velocity(), {}, 1e-6f);
    s.steps(1);
    expectNear(rb->position(), {1, 0.5f}, 1e-5f);
  }
}

// Moving scenery: code moves a kinematic platform's transform a little each
// frame. It must arrive where it was put, keep no speed of its own, and carry
// what stands on it; a long jump is still a jump.
TEST(Physics2DBodies, KinematicMovedByItsTransformCarriesWhatRidesOnIt) {
  Scene s;
  GameObject& platform = s.box("Platform", {0, 0, 0}, {2, 0.2f});
  auto* rb = platform.AddComponent<Rigidbody2D>();
  rb->setBodyType(BodyType2D::Kinematic);
  // The platform's top is at 0.1 and half the rider is 0.25 high, so a centre at 0.35 sets it down
  // on the platform without a drop.
  GameObject& rider = s.box("Rider", {0, 0.35f, 0}, {0.5f, 0.5f});
  rider.AddComponent<Rigidbody2D>();
  s.steps(20);  // the rider settles on the platform
  for (int i = 1; i <= 30; ++i) {
    // 0.02 units per frame is a pace of 1 unit per second, and 30 frames add up to the 0.6 checked
    // below.
    platform.transform().setPosition({0.02f * static_cast<float>(i), 0, 0});
    s.steps(1);
  }
  expectNear(platform.transform().position().xy(), {0.6f, 0}, 1e-4f);
  expectNear(rb->velocity(), {}, 1e-6f);
  EXPECT_GT(rider.transform().position().x, 0.4f);  // friction lets it slip a little at the start

  // A jump of 3.6 units within one frame. The platform must be at the new place after a single
  // step and must not keep the speed such a move would imply.
  platform.transform().setPosition({-3, 0, 0});
  s.steps(1);
  expectNear(platform.transform().position().xy(), {-3, 0}, 1e-6f);
  expectNear(rb->velocity(), {}, 1e-6f);
}

// A pin standing on a moving platform as the platform's child goes along
// with its parent alone; the contact must not push it a second time.
TEST(Physics2DBodies, ChildStandingOnAMovingKinematicParentStaysUpright) {
  Scene s;
  GameObject& platform = s.box("Platform", {0, 0, 0}, {2, 0.2f});
  auto* rb = platform.AddComponent<Rigidbody2D>();
  rb->setBodyType(BodyType2D::Kinematic);
  GameObject& pin = s.rt.createObject("Pin", &platform);
  // The platform's top at 0.1 plus half the pin's height of 1 gives 0.6, so the pin starts out
  // touching its parent.
  pin.transform().setLocalPosition({0, 0.6f, 0});
  auto* box = pin.AddComponent<BoxCollider2D>();
  box->size = {0.2f, 1.0f};
  box->refresh();
  pin.AddComponent<Rigidbody2D>();
  s.steps(20);
  for (int i = 1; i <= 100; ++i) {
    platform.transform().setPosition({0.01f * static_cast<float>(i), 0, 0});
    s.steps(1);
  }
  // 100 frames of 0.01 carry the parent by 1 unit, and the pin has to have gone just as far. A pin
  // also pushed by the contact would run ahead or tip over, hence the check of its angle.
  EXPECT_NEAR(pin.transform().position().x, 1.0f, 0.05f);
  EXPECT_NEAR(pin.transform().angle(), 0.f, 3.f);
}

TEST(Physics2DBodies, SwitchingKinematicAndDynamicKeepsThePlace) {
  Scene s;
  GameObject& o = s.ball("Ball", {0, 0}, {3, 0}, 0.25f, 1.f);
  auto* rb = o.GetComponent<Rigidbody2D>();
  s.steps(5);
  Vec2 at = rb->position();
  rb->setBodyType(BodyType2D::Kinematic);
  // The tolerance is 0: the 3 units per second and the speed of the fall have to be gone
  // completely, since a kinematic body keeps whatever velocity it has and would drift on.
  expectNear(rb->velocity(), {}, 0);
  s.steps(5);
  expectNear(rb->position(), at, 1e-6f);
  rb->setBodyType(BodyType2D::Dynamic);
  expectNear(rb->position(), at, 1e-6f);
  s.steps(5);
  // Falling from rest for 5 steps covers about 0.06 units, well beyond the 0.01 asked for, so this
  // fails if gravity has not come back with the dynamic type.
  EXPECT_LT(rb->position().y, at.y - 0.01f);
}

// --- shapes ------------------------------------------------------------------------

TEST(Physics2DColliders, ShapesFollowTheirObject) {
  // Each case builds a collider, checks that the probe point lies outside, makes the change and
  // checks that the point is now inside. A change that does not reach the shape fails the second
  // check.
  struct Case {
    const char* name;
    std::function<Collider2D&(Scene&)> build;
    std::function<void(Scene&, Collider2D&)> change;
    Vec2 probe;  // inside after the change only
  };
  const Case cases[] = {
      {"child of a falling body",
       [](Scene& s) -> Collider2D& {
         GameObject& parent = s.object("Parent", {0, 0, 0});
         parent.AddComponent<Rigidbody2D>();
         GameObject& child = s.object("Child", {1, 0, 0}, &parent);
         return *child.AddComponent<CircleCollider2D>();
       },
       [](Scene& s, Collider2D& c) {
         EXPECT_EQ(c.attachedRigidbody(), c.gameObject().parent()->GetComponent<Rigidbody2D>());
         // 20 steps are 0.4 s. The probe sits at the free fall g * t * t / 2 = 0.785 below the
         // start; falling step by step comes to 0.824, and the shape is large enough to cover that
         // difference.
         s.steps(20);
       },
       {1, -9.81f * 0.4f * 0.4f / 2}},
      {"scenery put under a falling body",
       [](Scene& s) -> Collider2D& {
         return *s.box("Crate", {}, {1, 1}).GetComponent<BoxCollider2D>();
       },
       [](Scene& s, Collider2D& c) {
         GameObject& cart = s.object("Cart", {});
         auto* rb = cart.AddComponent<Rigidbody2D>();
         // The box was scenery of its own until now. Under the cart it has to join the cart's body
         // and fall with it, although neither the box nor its collider was touched directly.
         c.gameObject().setParent(&cart);
         s.steps(20);
         EXPECT_EQ(c.attachedRigidbody(), rb);
       },
       {0, -9.81f * 0.4f * 0.4f / 2}},
      {"scenery moved by code",
       [](Scene& s) -> Collider2D& {
         return *s.box("Rock", {}, {1, 1}).GetComponent<BoxCollider2D>();
       },
       [](Scene& s, Collider2D& c) {
         EXPECT_EQ(c.attachedRigidbody(), nullptr);
         c.gameObject().transform().setPosition({3, 0, 0});
         s.steps(1);
       },
       {3, 0}},
      {"object scaled",
       [](Scene& s) -> Collider2D& {
         return *s.box("Rock", {}, {1, 1}).GetComponent<BoxCollider2D>();
       },
       [](Scene& s, Collider2D& c) {
         // Doubling the width takes the half width from 0.5 to 1, so the probe at x = 0.9 comes to
         // lie inside.
         c.gameObject().transform().setLocalScale({2, 1, 1});
         s.steps(1);
       },
       {0.9f, 0}},
      {"radius written directly",
       [](Scene& s) -> Collider2D& { return *s.object("Disc", {}).AddComponent<CircleCollider2D>(); },
       [](Scene& s, Collider2D& c) {
         // The field is written without a refresh; the next step has to notice the difference by
         // itself.
         static_cast<CircleCollider2D&>(c).radius = 1;
         s.steps(1);
       },
       {0.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Collider2D& col = c.build(s);
    EXPECT_FALSE(col.OverlapPoint(c.probe));
    c.change(s, col);
    EXPECT_TRUE(col.OverlapPoint(c.probe));
  }
}

// --- events ------------------------------------------------------------------------

TEST(Physics2DEvents, EnterCarriesTheImpactVelocityAndContactPoints) {
  Scene s;
  s.rt.loadSceneNow((kData / "impact.json").string());
  Recorder& ball = Scene::recorder(*s.rt.Find("Ball"));
  Recorder& wall = Scene::recorder(*s.rt.Find("Wall"));
  // Stops at the step of the impact, so the values are those of the enter itself. The limit of 50
  // steps ends the loop if the two never meet, and the assertions below then stop the test before
  // a null pointer is used.
  for (int i = 0; i < 50 && !ball.first("enter"); ++i) s.steps(1);
  ASSERT_NE(ball.first("enter"), nullptr);
  ASSERT_NE(wall.first("enter"), nullptr);

  struct Side {
    const Hit& hit;
    const char* other;
    Vec2 velocity, normal;
  };
  // Both sides hear of the same meeting, mirrored: velocity and normal change sign while the
  // contact point is shared. The references into the hits are used up here, before more steps add
  // entries to those vectors.
  for (const Side& side :
       {Side{*ball.first("enter"), "Wall", {-5, 0}, {-1, 0}}, Side{*wall.first("enter"), "Ball", {5, 0}, {1, 0}}}) {
    SCOPED_TRACE(side.other);
    EXPECT_EQ(side.hit.other, side.other);
    EXPECT_NEAR(side.hit.relativeVelocity.magnitude(), 5.f, 1e-4f);
    expectNear(side.hit.relativeVelocity, side.velocity, 1e-4f);
    ASSERT_EQ(side.hit.contactCount, 1);
    expectNear(side.hit.contact.point, {1.5f, 0}, 0.02f);
    expectNear(side.hit.contact.normal, side.normal, 1e-4f);
  }

  // Resting against the wall: stays from the next step on, no second enter.
  long enteredAt = ball.first("enter")->frame;
  s.steps(10);
  for (Recorder* r : {&ball, &wall}) {
    EXPECT_EQ(r->count("enter"), 1);
    // At most ten steps have passed since the enter, so nine stays mean hardly a step went by in
    // silence. The check of the first stay's frame shows that they began right after the enter.
    EXPECT_GE(r->count("stay"), 9);
    EXPECT_EQ(r->first("stay")->frame, enteredAt + 1);
  }
  // The last hit is a stay. Its velocity is that of the present step, no longer the 5 units per
  // second of the impact.
  EXPECT_LT(ball.hits.back().relativeVelocity.magnitude(), 0.1f);
}

TEST(Physics2DEvents, CapsuleEntersAndLeavesOnceThoughMadeOfSeveralShapes) {
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    Scene s;
    GameObject& zone = s.box("Zone", {}, {3, 0.5f}, true);
    GameObject& capsule = s.object("Capsule", {0, 3, 0});
    auto* rb = capsule.AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->setVelocity({0, -4});
    auto* shape = capsule.AddComponent<CapsuleCollider2D>();
    shape->horizontal = horizontal;
    shape->setSize(horizontal ? Vec2{1.5f, 0.5f} : Vec2{0.5f, 1.5f});
    Recorder& inZone = Scene::recorder(zone);
    Recorder& onCapsule = Scene::recorder(capsule);
    s.steps(100);
    // At -4 units per second the capsule goes from 3 to -5 in 2 seconds, clean through a zone that
    // reaches only 0.25 above and below the origin. Both the enter and the exit have therefore
    // happened by now.
    EXPECT_LT(capsule.transform().position().y, -3.f);
    EXPECT_EQ(inZone.log(true), (Names{"tenter Capsule", "texit Capsule"}));
    EXPECT_EQ(onCapsule.log(true), (Names{"tenter Zone", "texit Zone"}));
  }
}

TEST(Physics2DEvents, TriggerEventsReachBothSidesAndTheBodysObject) {
  Scene s;
  GameObject& zone = s.box("Zone", {2, 0, 0}, {1, 1}, true);
  GameObject& ball = s.object("Ball", {});
  auto* rb = ball.AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->setVelocity({4, 0});
  // The collider sits on a child without a body of its own and so belongs to the ball's body. That
  // makes three listeners: the zone, the shell with the collider and the ball with the body.
  GameObject& shell = s.object("Shell", {}, &ball);
  shell.AddComponent<CircleCollider2D>()->radius = 0.2f;
  Recorder& onBody = Scene::recorder(ball);
  onBody.setEnabled(false);  // switched-off behaviours still hear physics
  Recorder& inZone = Scene::recorder(zone);
  Recorder& onShell = Scene::recorder(shell);
  s.steps(60);
  // The zone is told of the object that holds the collider, not of the one that holds the body,
  // and only once. The ball at 4 units per second ends at x = 4.8, well past the zone's far edge
  // at 2.5.
  EXPECT_EQ(inZone.log(), (Names{"tenter Shell", "texit Shell"}));
  EXPECT_EQ(onShell.log(), (Names{"tenter Zone", "texit Zone"}));
  EXPECT_EQ(onBody.log(), (Names{"tenter Zone", "texit Zone"}));
}

TEST(Physics2DEvents, ChangesBetweenStepsReportAfterTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(Scene&, GameObject& ball)> act;
    // What the zone has heard by the end. Switching something off brings an exit, destroying the
    // object brings none. A rebuild, a resize, a new body type or going off and on between two
    // steps is no new meeting and adds nothing.
    Names zoneAfter;
  };
  const Case cases[] = {
      {"collider switched off",
       [](Scene&, GameObject& b) { b.GetComponent<Collider2D>()->setEnabled(false); },
       {"tenter Ball", "texit Ball"}},
      {"object switched off", [](Scene&, GameObject& b) { b.SetActive(false); }, {"tenter Ball", "texit Ball"}},
      {"body switched off",
       [](Scene&, GameObject& b) { b.GetComponent<Rigidbody2D>()->setEnabled(false); },
       {"tenter Ball", "texit Ball"}},  // the collider falls back to static scenery, which meets no trigger
      {"object destroyed", [](Scene& s, GameObject& b) { s.rt.Destroy(&b); }, {"tenter Ball"}},
      {"collider rebuilt", [](Scene&, GameObject& b) { b.GetComponent<Collider2D>()->refresh(); }, {"tenter Ball"}},
      {"collider resized",
       [](Scene&, GameObject& b) { b.GetComponent<CircleCollider2D>()->radius = 0.3f; },
       {"tenter Ball"}},
      {"body turned kinematic",  // as when the pointer takes hold of it
       [](Scene&, GameObject& b) { b.GetComponent<Rigidbody2D>()->setBodyType(BodyType2D::Kinematic); },
       {"tenter Ball"}},
      {"body turned kinematic and back",  // a tap: taken hold of and let go within one frame
       [](Scene&, GameObject& b) {
         b.GetComponent<Rigidbody2D>()->setBodyType(BodyType2D::Kinematic);
         b.GetComponent<Rigidbody2D>()->setBodyType(BodyType2D::Dynamic);
       },
       {"tenter Ball"}},
      {"switched off and on again",
       [](Scene&, GameObject& b) {
         b.SetActive(false);
         b.SetActive(true);
       },
       {"tenter Ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& zone = s.box("Zone", {}, {2, 2}, true);
    GameObject& ball = s.ball("Ball", {});
    Recorder& heard = Scene::recorder(zone);
    s.steps(2);
    ASSERT_EQ(heard.log(), (Names{"tenter Ball"}));
    // The change is made between steps, while the ball is inside the zone. The log is compared at
    // once and again after three more steps, to separate what the change does by itself from what
    // the next steps report.
    c.act(s, ball);
    EXPECT_EQ(heard.log(), (Names{"tenter Ball"}));  // no game code ran from within the change
    s.steps(3);
    EXPECT_EQ(heard.log(), c.zoneAfter);
  }
}

// Box2D pairs nothing without a dynamic body; triggers still see kinematic
// ones, as Unity's do.
TEST(Physics2DEvents, KinematicBodyMeetsTriggersOfStaticAndKinematicBodies) {
  struct Case {
    const char* name;
    // Whether the zone gets a kinematic body of its own; without one it is static scenery.
    bool zoneHasBody;
    bool trigger;
    Names heard;
    float zoneAngle = 0;  // an upright zone that holds the mover needs no exact test
  };
  for (Case c : {Case{"static trigger", false, true, {"tenter Mover", "texit Mover"}},
                 Case{"turned static trigger", false, true, {"tenter Mover", "texit Mover"}, 30},
                 Case{"kinematic trigger", true, true, {"tenter Mover", "texit Mover"}},
                 Case{"solid scenery", false, false, {}}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& zone = s.box("Zone", {2, 0, 0}, {1, 1}, c.trigger);
    zone.transform().setAngle(c.zoneAngle);
    if (c.zoneHasBody) zone.AddComponent<Rigidbody2D>()->setBodyType(BodyType2D::Kinematic);
    GameObject& mover = s.object("Mover", {});
    auto* rb = mover.AddComponent<Rigidbody2D>();
    rb->setBodyType(BodyType2D::Kinematic);
    mover.AddComponent<CircleCollider2D>()->radius = 0.2f;
    Recorder& heard = Scene::recorder(zone);
    for (int i = 1; i <= 40; ++i) {
      // One tenth of a unit per frame up to x = 4. With its radius of 0.2 the mover overlaps the
      // zone, which spans 1.5 to 2.5, from about 1.3 to 2.7, so it goes in and out again within
      // the 40 frames.
      rb->MovePosition({0.1f * i, 0});
      s.steps(1);
    }
    EXPECT_EQ(heard.log(), c.heard);
  }
}

TEST(Physics2DEvents, KinematicBodyMeetsTriggersInTheOrderTheyWentLiveWhateverLeftBefore) {
  Scene s;
  std::vector<GameObject*> zone;
  for (int i = 0; i < 6; ++i) zone.push_back(&s.box(("Zone" + std::to_string(i)).c_str(), {2, 0, 0}, {1, 1}, true));
  // Zones leave in different ways: two destroyed, the later one first, one switched off for a
  // step, and one that keeps its object but loses its collider. The order of those left must not
  // be shuffled by any of it.
  s.rt.Destroy(zone[1]);
  s.rt.Destroy(zone[0]);
  zone[4]->SetActive(false);
  s.steps(1);
  zone[4]->SetActive(true);  // live again: now after the others
  s.box("Zone6", {2, 0, 0}, {1, 1}, true);
  s.rt.Destroy(zone[2]->GetComponent<BoxCollider2D>());
  s.steps(1);
  GameObject& mover = s.object("Mover", {});
  auto* rb = mover.AddComponent<Rigidbody2D>();
  rb->setBodyType(BodyType2D::Kinematic);
  mover.AddComponent<CircleCollider2D>()->radius = 0.2f;
  Recorder& heard = Scene::recorder(mover);
  // The mover reaches all the zones in one step, so their enters come in one go and the log shows
  // the order in which they are handed out.
  rb->MovePosition({2, 0});
  s.steps(1);
  // Zones 0, 1 and 2 are gone. 3 and 5 have been live since the start, 4 rejoined after them and 6
  // was made last.
  EXPECT_EQ(heard.log(), (Names{"tenter Zone3", "tenter Zone5", "tenter Zone4", "tenter Zone6"}));
}

TEST(Physics2DEvents, HookMayTearDownEitherSideDuringTheCallback) {
  struct Case {
    const char* name;
    std::function<void(Runtime&, Recorder& self, GameObject& other, Collider2D& otherCollider)> act;
    int otherHears;  // enters the other side still gets in the same dispatch; the collider made first hears first
  };
  const Case cases[] = {
      {"destroys the other object", [](Runtime& rt, Recorder&, GameObject& o, Collider2D&) { rt.Destroy(&o); }, 1},
      {"destroys its own object",
       [](Runtime& rt, Recorder& r, GameObject&, Collider2D&) { rt.Destroy(&r.gameObject()); }, 1},
      {"destroys the other collider", [](Runtime& rt, Recorder&, GameObject&, Collider2D& c) { rt.Destroy(&c); }, 1},
      {"switches the other object off", [](Runtime&, Recorder&, GameObject& o, Collider2D&) { o.SetActive(false); }, 0},
      {"switches the other collider off", [](Runtime&, Recorder&, GameObject&, Collider2D& c) { c.setEnabled(false); },
       1},
      {"switches the other body off",
       [](Runtime&, Recorder&, GameObject& o, Collider2D&) { o.GetComponent<Rigidbody2D>()->setEnabled(false); }, 1},
  };
  for (bool trigger : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (trigger ? " (trigger)" : " (collision)"));
      Scene s;
      // The balls are 1 apart with radii of 0.25, so a gap of 0.5 closes at 6 units per second:
      // they meet after about five of the 30 steps.
      GameObject& a = s.ball("A", {0, 0}, {3, 0});
      GameObject& b = s.ball("B", {1, 0}, {-3, 0});
      a.GetComponent<Collider2D>()->isTrigger = trigger;
      std::vector<std::string> journal;
      Recorder& ra = Scene::recorder(a);
      // Both sides write into the one journal, which is declared outside the runtime's objects, so
      // an entry remains countable after its recorder has been destroyed.
      Scene::recorder(b).journal = ra.journal = &journal;
      auto act = c.act;
      ra.onEnter = [&s, act](Recorder& self, const Collision2D& hit) {
        // Runs while the collision is still being handed out: A hears first, and what it does here
        // happens before B's turn comes.
        act(s.rt, self, *hit.gameObject, *hit.collider);
      };
      ra.onTrigger = [&s, act](Recorder& self, Collider2D& other) { act(s.rt, self, other.gameObject(), other); };
      s.steps(30);
      const char* enter = trigger ? "tenter" : "enter";
      EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("A ") + enter + " B"), 1);
      // Five of the six cases still expect B's enter, even though its object or its partner has
      // just been destroyed. Only switching B's whole object off silences it.
      EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("B ") + enter + " A"), c.otherHears);
    }
  }
}

// --- joints ------------------------------------------------------------------------

enum class JointKind { Spring, Hinge, Fixed };

Joint2D& addJoint(GameObject& o, JointKind kind) {
  switch (kind) {
    case JointKind::Spring: {
      auto* j = o.AddComponent<SpringJoint2D>();
      // A frequency of 0 makes the spring a rigid rod. A soft one would stretch under the weight
      // and could miss the tight tolerance that it shares with the hinge and the weld.
      j->frequency = 0;
      return *j;
    }
    case JointKind::Hinge:
      return *o.AddComponent<HingeJoint2D>();
    default:
      return *o.AddComponent<FixedJoint2D>();
  }
}

TEST(Physics2DJoints, HoldSwitchOffAndOnAndGoWhenDestroyed) {
  for (JointKind kind : {JointKind::Spring, JointKind::Hinge, JointKind::Fixed}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Scene s;
    GameObject& weight = s.ball("Weight", {0, 0}, {}, 0.1f, 1.f);
    auto* rb = weight.GetComponent<Rigidbody2D>();
    Joint2D& joint = addJoint(weight, kind);  // to the world, where the weight is
    EXPECT_NE(joint.joint(), nullptr);
    s.steps(25);
    expectNear(rb->position(), {0, 0}, 0.02f);

    joint.setEnabled(false);
    // The Box2D joint goes at the moment of switching off, not at the next step, and comes back
    // just as promptly below.
    EXPECT_EQ(joint.joint(), nullptr);
    s.steps(10);
    Vec2 fallen = rb->position();
    EXPECT_LT(fallen.y, -0.1f);

    joint.setEnabled(true);
    EXPECT_NE(joint.joint(), nullptr);
    s.steps(25);
    // The joint made anew holds the weight where it is now, about 0.2 below the start, and does
    // not pull it back to where it first hung. It also has to stop a weight that is already
    // falling.
    expectNear(rb->position(), fallen, 0.05f);

    s.rt.Destroy(&joint);
    s.steps(1);
    // Asking for the base type finds a joint of whichever kind, so null shows that the destroyed
    // component is gone from the object.
    EXPECT_EQ(weight.GetComponent<Joint2D>(), nullptr);
    s.steps(10);
    EXPECT_LT(rb->position().y, fallen.y - 0.1f);
  }
}

TEST(Physics2DJoints, SpringStretchesUnderLoadUnlessRigid) {
  struct Case {
    float frequency;
    float restLength;  // 1 m plus m g / k, with k = m (2 pi f)^2
  };
  for (Case c : {Case{0, 1}, Case{2, 1 + 9.81f / std::pow(2 * 3.14159265f * 2, 2.f)}}) {
    SCOPED_TRACE(c.frequency);
    Scene s;
    GameObject& weight = s.ball("Weight", {0, -1}, {}, 0.1f, 1.f);
    auto* spring = weight.AddComponent<SpringJoint2D>();
    // Switched off so that the anchor written on the next line is used as it stands.
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = {0, 0};  // a world point: there is no connected body
    spring->distance = 1;
    spring->frequency = c.frequency;
    // Critical damping: the weight settles without swinging past its rest length, so the 3 seconds
    // stepped are enough to measure it.
    spring->dampingRatio = 1;
    spring->rebuild();
    s.steps(150);
    // The anchor is the origin and the weight hangs straight below, so the spring's length is -y.
    // At 2 Hz it is 1 + 9.81 / 157.9 = 1.062, and the tolerance of 0.01 tells that apart from the
    // rigid 1.
    EXPECT_NEAR(-weight.transform().position().y, c.restLength, 0.01f);
    EXPECT_NEAR(weight.transform().position().x, 0, 1e-4f);
  }
}

// The stiffness is worked out from the frequency and the masses: it follows
// either when it changes while the joint exists, also once the weight has
// settled and gone to sleep.
TEST(Physics2DJoints, SpringFollowsChangesOfFrequencyAndMass) {
  Scene s;
  GameObject& weight = s.ball("Weight", {0, -1}, {}, 0.1f, 1.f);
  auto* spring = weight.AddComponent<SpringJoint2D>();
  spring->autoConfigureConnectedAnchor = false;
  spring->connectedAnchor = {0, 0};
  spring->distance = 1;
  spring->frequency = 2;
  spring->dampingRatio = 1;
  spring->rebuild();
  const float stretched = 1 + 9.81f / std::pow(2 * 3.14159265f * 2, 2.f);
  auto* rb = weight.GetComponent<Rigidbody2D>();
  rb->mass = 3;  // k grows with the mass: the same frequency, the same stretch
  s.steps(150);
  EXPECT_NEAR(-weight.transform().position().y, stretched, 0.01f);
  // No rebuild follows: the change of the field alone has to wake the resting weight and shorten
  // the spring from 1.062 back to 1.
  spring->frequency = 0;
  s.steps(150);
  EXPECT_NEAR(-weight.transform().position().y, 1, 0.01f);
}

TEST(Physics2DJoints, HingeMotorDrivesAndLimitsStop) {
  Scene s;
  // With no gravity in this world only the motor and the limits act on the two balls.
  Physics2D::of(s.rt)->setGravity({0, 0});
  GameObject& driven = s.ball("Driven", {0, 0});
  auto* motor = driven.AddComponent<HingeJoint2D>();
  motor->useMotor = true;
  motor->motorSpeed = 90;
  GameObject& stopped = s.ball("Stopped", {3, 0});
  auto* limited = stopped.AddComponent<HingeJoint2D>();
  limited->useLimits = true;
  limited->lowerAngle = -10;
  limited->upperAngle = 30;
  stopped.GetComponent<Rigidbody2D>()->setAngularVelocity(360);
  s.steps(25);
  EXPECT_NEAR(driven.GetComponent<Rigidbody2D>()->angularVelocity(), 90.f, 0.5f);
  // Unhindered, 360 degrees per second would turn the ball by 180 degrees in this half second. The
  // upper limit holds it at 30, and the hinge keeps it in place meanwhile.
  EXPECT_NEAR(stopped.GetComponent<Rigidbody2D>()->rotation(), 30.f, 1.f);
  expectNear(stopped.GetComponent<Rigidbody2D>()->position(), {3, 0}, 0.01f);

  // A motor switched on later takes effect at the next step.
  limited->useLimits = false;
  limited->useMotor = true;
  limited->motorSpeed = -45;
  s.steps(5);
  EXPECT_NEAR(stopped.GetComponent<Rigidbody2D>()->angularVelocity(), -45.f, 0.5f);
}

TEST(Physics2DJoints, LetGoWhenTheConnectedBodyGoesAndComeBackWithIt) {
  Scene s;
  s.rt.loadSceneNow((kData / "joints.json").string());
  GameObject* anchor = s.rt.Find("Anchor");
  std::vector<Joint2D*> joints;
  for (const char* name : {"OnSpring", "OnHinge", "OnWeld"}) joints.push_back(s.rt.Find(name)->GetComponent<Joint2D>());
  // Counts the components that have a live Box2D joint at this moment. The components themselves
  // stay on their objects whether or not the joint exists.
  auto held = [&] {
    int n = 0;
    for (Joint2D* j : joints) n += j->joint() != nullptr;
    return n;
  };
  EXPECT_EQ(held(), 3);
  EXPECT_NEAR(static_cast<SpringJoint2D*>(joints[0])->distance, 2.f, 1e-5f);
  s.steps(10);
  EXPECT_NEAR(s.rt.Find("OnWeld")->transform().position().y, 2.f, 0.02f);

  anchor->SetActive(false);
  // No step lies between the switch and this check: the joints have to be let go within SetActive
  // itself, as Box2D destroys the joints of a body that it destroys. The return below is checked
  // in the same way.
  EXPECT_EQ(held(), 0);
  s.steps(1);
  anchor->SetActive(true);
  EXPECT_EQ(held(), 3);

  s.rt.Destroy(anchor);
  s.steps(1);
  EXPECT_EQ(held(), 0);
  std::vector<float> heights;
  // Heights are taken after the anchor is gone. Ten steps of free fall cover more than 0.2 units,
  // so a drop of 0.1 proves that nothing holds the three any longer.
  for (Joint2D* j : joints) heights.push_back(j->gameObject().transform().position().y);
  s.steps(10);
  EXPECT_EQ(held(), 0);  // not tied to the world instead
  for (std::size_t i = 0; i < joints.size(); ++i)
    EXPECT_LT(joints[i]->gameObject().transform().position().y, heights[i] - 0.1f);

  // Destroying a jointed body itself is just as clean.
  s.rt.Destroy(&joints[1]->gameObject());
  s.steps(2);
  EXPECT_EQ(s.rt.Find("OnHinge"), nullptr);
}

TEST(Physics2DJoints, ComeBackAtOnceWithABodyThatGoesAndReturnsWithinAFrame) {
  struct Case {
    const char* name;
    const char* object;  // its body goes and comes back
    bool wholeObject;    // or only its Rigidbody2D, switched off and on
  };
  for (Case c : {Case{"the anchor", "Anchor", true}, Case{"a hanging body", "OnHinge", false}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rt.loadSceneNow((kData / "joints.json").string());
    GameObject* o = s.rt.Find(c.object);
    if (c.wholeObject) {
      // Off and on with no step in between, so the joints cannot wait for the next step to be put
      // right.
      o->SetActive(false);
      o->SetActive(true);
    } else {
      o->GetComponent<Rigidbody2D>()->setEnabled(false);
      o->GetComponent<Rigidbody2D>()->setEnabled(true);
    }
    // The three joints are checked in both cases. With the anchor, each of them has to come back;
    // with OnHinge, its own joint returns while the other two have to be left standing.
    for (const char* name : {"OnSpring", "OnHinge", "OnWeld"})
      EXPECT_NE(s.rt.Find(name)->GetComponent<Joint2D>()->joint(), nullptr) << name;
  }
}

// --- effectors ---------------------------------------------------------------------

TEST(Physics2DEffectors, PushBodiesInsideTheirZone) {
  struct Case {
    const char* name;
    // Runs before the ball exists, on a zone whose collider is already marked for effectors; one
    // case takes that mark off again.
    std::function<void(GameObject& zone)> setUp;
    Vec2 ballAt;
    Vec2 direction;  // of the velocity gained; zero: none
  };
  const Case cases[] = {
      {"area, turned with the object",
       [](GameObject& z) {
         // The force points along the zone's own x axis unless told otherwise, so a quarter turn
         // makes it push upwards. With useGlobalAngle the same turn changes nothing, and the push
         // stays along the world's x axis.
         z.transform().setAngle(90);
         z.AddComponent<AreaEffector2D>()->forceMagnitude = 2;
       },
       {0, 0},
       {0, 1}},
      {"area, world angle",
       [](GameObject& z) {
         z.transform().setAngle(90);
         auto* e = z.AddComponent<AreaEffector2D>();
         e->forceMagnitude = 2;
         e->useGlobalAngle = true;
       },
       {0, 0},
       {1, 0}},
      {"point, pushing", [](GameObject& z) { z.AddComponent<PointEffector2D>()->forceMagnitude = 2; }, {1, 0}, {1, 0}},
      {"point, pulling",
       [](GameObject& z) { z.AddComponent<PointEffector2D>()->forceMagnitude = -2; },
       {1, 0},
       {-1, 0}},
      {"outside the zone", [](GameObject& z) { z.AddComponent<AreaEffector2D>()->forceMagnitude = 2; }, {5, 0}, {}},
      {"area switched off",
       [](GameObject& z) {
         auto* e = z.AddComponent<AreaEffector2D>();
         e->forceMagnitude = 2;
         e->setEnabled(false);
       },
       {0, 0},
       {}},
      {"point switched off",
       [](GameObject& z) {
         auto* e = z.AddComponent<PointEffector2D>();
         e->forceMagnitude = 2;
         e->setEnabled(false);
       },
       {1, 0},
       {}},
      {"zone not used by the effector",
       [](GameObject& z) {
         z.GetComponent<Collider2D>()->usedByEffector = false;
         z.AddComponent<AreaEffector2D>()->forceMagnitude = 2;
       },
       {0, 0},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& zone = s.box("Zone", {}, {3, 3}, true);
    zone.GetComponent<Collider2D>()->usedByEffector = true;
    c.setUp(zone);
    auto* rb = s.ball("Ball", c.ballAt).GetComponent<Rigidbody2D>();
    s.steps(10);
    Vec2 v = rb->velocity();
    if (c.direction == Vec2{}) {
      expectNear(v, {}, 1e-6f);
    } else {
      EXPECT_GT(v.magnitude(), 0.1f);
      // Only the direction is compared, so the case does not depend on the ball's mass.
      // Normalizing needs a velocity that is not zero, which is why zero is handled on its own
      // above.
      expectNear(v.normalized(), c.direction, 1e-3f);
    }
  }
}

// A shape that comes into the world over a body at rest: Box2D pairs
// nothing between bodies that are both asleep.
TEST(Physics2DEffectors, ShapesThatAppearMeetBodiesAtRest) {
  struct Case {
    const char* name;
    std::function<void(Scene&, GameObject& zone)> appear;  // the zone stands inactive over the resting ball
    int enters;
    bool pushedUp;
  };
  const Case cases[] = {
      {"trigger switched on", [](Scene&, GameObject& z) { z.SetActive(true); }, 1, false},
      {"force zone switched on",
       [](Scene&, GameObject& z) {
         z.GetComponent<Collider2D>()->usedByEffector = true;
         z.AddComponent<AreaEffector2D>()->forceMagnitude = 50;
         z.GetComponent<AreaEffector2D>()->forceAngle = 90;
         z.SetActive(true);
       },
       1, true},
      {"force zone's effector switched on",
       [](Scene& s, GameObject& z) {
         z.GetComponent<Collider2D>()->usedByEffector = true;
         auto* e = z.AddComponent<AreaEffector2D>();
         e->forceMagnitude = 50;
         e->forceAngle = 90;
         // Here the zone appears with its effector off and the ball is given time to fall asleep
         // inside it. Switching the effector on afterwards brings no new shape and no new contact,
         // yet it has to wake the ball.
         e->setEnabled(false);
         z.SetActive(true);
         s.steps(60);  // rests inside the zone again
         e->setEnabled(true);
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // The floor's top is at -0.5, so the ball of radius 0.25 is made resting at -0.25, inside the
    // place that the zone covers from -1 to 1.
    s.box("Floor", {0, -1, 0}, {10, 1});
    GameObject& zone = s.box("Zone", {0, 0, 0}, {2, 2}, true);
    zone.SetActive(false);
    Recorder& heard = Scene::recorder(zone);
    auto* rb = s.ball("Ball", {0, -0.25f}, {}, 0.25f, 1.f).GetComponent<Rigidbody2D>();
    s.steps(120);
    // The test is about sleeping bodies: with the ball still awake the pair would form by itself
    // and the case would prove nothing.
    ASSERT_TRUE(rb->IsSleeping());
    c.appear(s, zone);
    s.steps(3);
    EXPECT_EQ(heard.count("tenter"), c.enters);
    // Compares yes with yes or no with no, so a plain trigger must leave the ball alone just as
    // surely as a force zone must lift it.
    EXPECT_EQ(rb->velocity().y > 0.1f, c.pushedUp);
  }
}

TEST(Physics2DEvents, ATriggerRebuiltOverABodyAtRestKeepsIt) {
  Scene s;
  s.box("Floor", {0, -1, 0}, {10, 1});
  GameObject& zone = s.box("Zone", {0, 0, 0}, {2, 2}, true);
  Recorder& heard = Scene::recorder(zone);
  auto* rb = s.ball("Ball", {0, -0.25f}, {}, 0.25f, 1.f).GetComponent<Rigidbody2D>();
  s.steps(120);
  ASSERT_TRUE(rb->IsSleeping());
  // Resizing replaces the shape while the ball sleeps inside it. The meeting has to carry over to
  // the new shape: a lost pair would log an exit, and a pair taken for new would log a second
  // enter.
  zone.GetComponent<BoxCollider2D>()->setSize({3, 3});
  s.steps(3);
  EXPECT_EQ(heard.log(), (std::vector<std::string>{"tenter Ball"}));
}

// --- picking -----------------------------------------------------------------------

TEST(Physics2DPicking, TopmostColliderSkippingIgnoredLayerAndInactive) {
  Scene s;
  // A smaller z lies on top, so the depths below put Back lowest and Hidden highest. Back covers 2
  // units each way and catches what misses the others.
  s.box("Back", {0, 0, 0}, {4, 4});
  s.object("Front", {0, 0, -1}).AddComponent<CircleCollider2D>();
  // It spans x from 0.3 to 0.7: the probe at 0.4 hits both it and Front, and the later one wins
  // the tie, while the probe at 0 misses it and finds Front.
  s.box("Later", {0.5f, 0, -1}, {0.4f, 0.4f});  // same depth as Front, made after it
  s.box("Zone", {-1.5f, -1.5f, -1}, {0.5f, 0.5f}, true);
  s.box("Ignored", {0, 0, -2}, {1, 1}).setLayer(2);
  s.box("Hidden", {0, 0, -3}, {1, 1}).SetActive(false);
  struct Case {
    Vec2 at;
    // The layer that picking looks through. A value of -1 matches no layer, and Ignored is then
    // found at the origin above Front.
    int ignoreLayer;
    const char* expected;
  };
  for (Case c : {Case{{0, 0}, 2, "Front"}, Case{{0.4f, 0}, 2, "Later"}, Case{{1.5f, 1.5f}, 2, "Back"},
                 Case{{-1.5f, -1.5f}, 2, "Zone"}, Case{{0, 0}, -1, "Ignored"}, Case{{5, 5}, 2, "nothing"}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    GameObject* hit = Physics2D::of(s.rt)->pick(c.at, c.ignoreLayer);
    EXPECT_EQ(hit ? hit->name() : "nothing", c.expected);
  }
}

// --- determinism -------------------------------------------------------------------

TEST(Physics2DWorld, SameInputsGiveTheSameResults) {
  auto run = [] {
    Scene s;
    s.box("Ground", {0, -1, 0}, {10, 1});
    for (int i = 0; i < 6; ++i) {
      // Each crate is 0.5 wide and starts 0.6 above and 0.1 to the side of the one before. The
      // stack falls crookedly with many contacts, where even a small difference in order would
      // grow and show.
      GameObject& crate = s.object("Crate", {0.1f * i, 0.6f * i, 0});
      crate.AddComponent<Rigidbody2D>();
      crate.AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
      Scene::recorder(crate);
    }
    s.ball("Ball", {-4, 1}, {12, 0}, 0.2f, 1);
    s.steps(120);
    std::vector<float> out;
    // The order of the colliders is part of the result, since positions are written out in it. The
    // number of hits per crate adds the events to the comparison.
    for (const Collider2D* c : Physics2D::of(s.rt)->colliders()) {
      Vec3 p = c->gameObject().transform().position();
      out.insert(out.end(), {p.x, p.y, c->gameObject().transform().angle()});
      if (auto* r = c->gameObject().GetComponent<Recorder>()) out.push_back(static_cast<float>(r->hits.size()));
    }
    return out;
  };
  // Compares floats for equality on purpose: two fresh worlds in the same process have to agree to
  // the last bit, not just closely.
  EXPECT_EQ(run(), run());
}

// Runs its hook as its object is destroyed.
class Farewell : public Behaviour {
 public:
  static constexpr const char* kName = "Farewell";
  static void describe(Fields<Farewell>&) {}
  std::function<void()> onDestroy;
  // Calls the hook without looking whether one is set, and an empty std::function throws when
  // called. Set it before the object can be destroyed.
  void OnDestroy() override { onDestroy(); }
};

// Bodies kept across a scene load stay in the world they were in: what
// they leaned on or hung from goes with the old scene, not to be met again,
// even by a hook of the old scene that switches a kept joint off and on.
TEST(Physics2DWorld, KeptBodiesLetGoOfWhatTheOldSceneTookAway) {
  Scene s;
  Farewell& farewell = *s.object("Farewell", {}).AddComponent<Farewell>();
  s.box("Floor", {0, -1, 0}, {10, 1});
  GameObject& ball = s.ball("Ball", {0, -0.25f}, {}, 0.25f, 1);
  GameObject& post = s.object("Post", {3, 2, 0});
  post.AddComponent<Rigidbody2D>()->setBodyType(BodyType2D::Static);
  GameObject& weight = s.ball("Weight", {3, 1}, {}, 0.1f, 1);
  auto* hinge = weight.AddComponent<HingeJoint2D>();
  hinge->connectedBody = post.GetComponent<Rigidbody2D>();
  // connectedBody is written after the hinge exists, and the rebuild ties it to the post. Without
  // it the hinge would not yet hang from the object that the load takes away.
  hinge->rebuild();
  // Made first, so it goes last, after the post.
  farewell.onDestroy = [hinge] {
    // The post is already gone when this runs. Switching on asks the hinge to attach again, and it
    // must neither reach for the dead body nor tie itself to the world.
    hinge->setEnabled(false);
    hinge->setEnabled(true);
  };
  s.rt.DontDestroyOnLoad(ball);
  s.rt.DontDestroyOnLoad(weight);
  s.steps(25);
  ASSERT_NEAR(ball.transform().position().y, -0.25f, 0.05f);
  ASSERT_NEAR(weight.transform().position().y, 1.f, 0.05f);

  ps::testing::TempFolder dir{"pinsling-kept-bodies"};
  // The stream is a temporary: it is closed at the end of the statement, so the file is complete
  // before the load on the next line reads it.
  std::ofstream(dir / "empty.json") << R"({"objects": []})";
  s.rt.loadSceneNow((dir / "empty.json").string());
  EXPECT_EQ(hinge->joint(), nullptr);
  s.steps(25);
  // Half a second of free fall covers about 1.27 units: the ball goes from -0.25 to about -1.5 and
  // the weight from 1 to about -0.3. Resting on the old floor or hanging from the old post, they
  // would stay above these marks.
  EXPECT_LT(ball.transform().position().y, -1.f);
  EXPECT_LT(weight.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// A ball held kinematic on its spring to the world (the older slingshot's
// drag) has no mass on either side of the joint; it must move where it is
// sent, and swing back once let go.
TEST(Physics2DJoints, KinematicBodyOnASpringToTheWorldStaysWhereItIsMoved) {
  Scene s;
  GameObject& ball = s.ball("Ball", {0, 0});
  auto* rb = ball.GetComponent<Rigidbody2D>();
  auto* spring = ball.AddComponent<SpringJoint2D>();
  spring->autoConfigureConnectedAnchor = false;
  spring->connectedAnchor = {0, 0};
  spring->frequency = 2;
  spring->rebuild();
  rb->setBodyType(BodyType2D::Kinematic);
  for (int i = 0; i < 10; ++i) {
    // The same target is set in each frame, so the first step makes the trip and the others show
    // that the spring does not pull the held ball away from it.
    rb->MovePosition({-1.f, -0.5f});
    s.steps(1);
  }
  expectNear(rb->position(), {-1.f, -0.5f}, 1e-3f);
  rb->setBodyType(BodyType2D::Dynamic);
  s.steps(5);
  // With no mass on either side, a stiffness worked out from the masses can end in a division by
  // zero. A NaN from it would reach the position once the ball is dynamic again, so this is
  // checked before the speed.
  EXPECT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->position().y));
  EXPECT_GT(rb->velocity().x, 1.f) << "the spring pulls it back";
}

}  // namespace
}  // namespace ps
