/*
 * Makes Box2D joints from component fields and passes later changes on to them. Going live
 * registers the joint with the world and calls rebuild(), which works out the anchors from the
 * transforms and hands them to the make() of the concrete kind; when no joint comes of it, the
 * component goes on the world's waiting list. Before a step the world calls rebuild() if the joint
 * is missing or connectedBody has changed, and update() otherwise. update() compares the fields
 * with pushed_, so anchors and enableCollision, which only make() reads, wait for the next
 * rebuild.
 */
#include "platform/physics2d/joints.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/glue.h"
#include "platform/physics2d/world.h"

namespace ps {

using namespace box2d_glue;

void Joint2D::describe(Fields<Joint2D>& f) {
  f.field("connectedBody", &Joint2D::connectedBody, "The other body; none ties this one to a point in the world.");
  f.field("anchor", &Joint2D::anchor, "Where the joint holds this object, in its local space.");
  f.field("connectedAnchor", &Joint2D::connectedAnchor,
          "Where it holds the other side: in the connected object's local space, or a world point without one.");
  f.field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor,
          "Puts connectedAnchor where anchor is when the joint is made.");
  f.field("enableCollision", &Joint2D::enableCollision, "The two bodies still collide with each other.");
}

// A set physics_ marks the joint as live, so a second call does nothing.
void Joint2D::onLive() {
  if (physics_) return;
  physics_ = &physicsOf(*this);
  physics_->addJoint(*this);
  rebuild();
}

// physics_ is cleared last because destroyJoint() needs it. removeJoint() also empties the waiting
// slot, so the world keeps no pointer to this component.
void Joint2D::onNotLive() {
  if (!physics_) return;
  destroyJoint();
  physics_->removeJoint(*this);
  physics_ = nullptr;
}

// In a destructor the call runs this class's own version; if the joint has already left the world,
// physics_ is null and nothing happens.
Joint2D::~Joint2D() { onNotLive(); }

void Joint2D::destroyJoint() {
  if (!joint_) return;
  // While a scene unloads the world may put the real destruction off, but the pointer is dropped
  // at once either way.
  physics_->destroyJoint(*joint_, *this);
  joint_ = nullptr;
}

// Anchors come from the transforms, not the bodies: a body may not yet have
// followed its object, and will before the next step.
void Joint2D::rebuild() {
  destroyJoint();
  if (!physics_) return;
  // Carries out removals that were put off before a new joint is made.
  physics_->settle();
  // However it ends: without a joint, it waits for the bodies to come.
  struct WaitsUnlessMade {
    Joint2D& j;
    ~WaitsUnlessMade() {
      if (!j.joint_) j.physics_->jointWaits(j);
    }
  } waits{*this};
  builtWith_ = connectedBody.id();
  Rigidbody2D* self = gameObject().GetComponent<Rigidbody2D>();
  if (!self || !self->body()) return;
  Anchors a{};
  a.self = self->body();
  const Transform& st = gameObject().transform();
  Vec2 selfPos = st.position().xy();
  float selfAngle = st.angle() * kDegToRad;
  Vec2 worldAnchor = st.transformPoint({anchor.x, anchor.y, 0}).xy();

  const Transform* ot = nullptr;
  // Generation 0 means that no body was named, so the ground stands in. A named body that cannot
  // be found leaves by the return below instead of being tied to the world.
  if (builtWith_.generation == 0) {
    a.connected = &physics_->groundBody();
  } else {
    Rigidbody2D* other = connectedBody.get();
    if (!other || !other->body() || other == self) return;
    a.connected = other->body();
    ot = &other->gameObject().transform();
  }
  // The ground body sits at the origin with no turn, so its local points are world points.
  Vec2 otherPos = ot ? ot->position().xy() : Vec2{};
  float otherAngle = ot ? ot->angle() * kDegToRad : 0.f;
  Vec2 worldConnected;
  if (autoConfigureConnectedAnchor) {
    worldConnected = worldAnchor;
    // Written back to the field, so a later rebuild with the option off starts from this value.
    connectedAnchor =
        ot ? ot->inverseTransformPoint({worldAnchor.x, worldAnchor.y, ot->position().z}).xy() : worldAnchor;
  } else {
    worldConnected = ot ? ot->transformPoint({connectedAnchor.x, connectedAnchor.y, 0}).xy() : connectedAnchor;
  }
  // Box2D bodies have no scale, so the anchors return from world space by position and angle
  // alone. With the object at (2, 0) turned 90 degrees and its anchor at (2, 1), the offset (0, 1)
  // becomes (1, 0).
  a.localSelf = rotated(worldAnchor - selfPos, -selfAngle);
  a.localConnected = rotated(worldConnected - otherPos, -otherAngle);
  // The pose at this moment becomes the joint's zero angle: 50 degrees against 20 stores 30, in
  // radians. A rebuild therefore moves the zero from which hinge limits count.
  a.referenceAngle = selfAngle - otherAngle;
  a.length = Vec2::distance(worldAnchor, worldConnected);
  joint_ = make(a);
  // The tag lets SayGoodbye find this component and clear joint_ when Box2D destroys the joint
  // along with a body.
  if (joint_) joint_->GetUserData().pointer = Physics2D::tag(*this);
}

namespace {
// Anchors is protected inside Joint2D, so this free function cannot name it and takes it as a
// deduced type.
template <class Def, class Anchors>
Def jointDef(const Anchors& a, bool collide) {
  Def d;
  d.bodyA = a.connected;
  d.bodyB = a.self;
  d.localAnchorA = b2(a.localConnected);
  d.localAnchorB = b2(a.localSelf);
  d.collideConnected = collide;
  return d;
}
}  // namespace

void SpringJoint2D::describe(Fields<SpringJoint2D>& f) {
  f.doc("Pulls the anchors towards `distance` apart like a spring.");
  f.inherit<Joint2D>();
  f.field("distance", &SpringJoint2D::distance, "Length at rest.");
  f.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance,
          "Takes the distance the anchors have when the joint is made.");
  f.field("dampingRatio", &SpringJoint2D::dampingRatio, "0 swings on for ever, 1 settles without swinging.");
  f.field("frequency", &SpringJoint2D::frequency, "Swings per second; 0 holds the distance rigidly.");
}

namespace {
// Box2D's distance and weld joints take new settings without waking their
// bodies; a body asleep would not notice them.
void wakeBoth(b2Joint& j) {
  j.GetBodyA()->SetAwake(true);
  j.GetBodyB()->SetAwake(true);
}

// Box2D's distance joint is a rigid rod when its least and greatest lengths
// are equal: the spring only acts when they leave it room.
void springLimits(b2DistanceJoint& j, float distance, float frequency, float dampingRatio) {
  // Far beyond any level, yet finite: the joint's upper limit pushes with its
  // distance times the step rate, and between two bodies of no mass (a ball
  // held kinematic on its spring to the world) an infinite push times zero
  // mass would make both positions NaN.
  constexpr float kNoUpperLimit = 1e5f;
  j.SetLength(distance);
  if (frequency > 0.f) {
    j.SetMinLength(0.f);
    j.SetMaxLength(kNoUpperLimit);
    float k, c;
    // Stiffness follows the masses as well as the frequency: a body of mass 1 on the ground at 1
    // Hz gets (2 pi) squared, about 39.5.
    b2LinearStiffness(k, c, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(k);
    j.SetDamping(c);
  } else {
    j.SetMinLength(distance);
    j.SetMaxLength(distance);
    j.SetStiffness(0.f);
    j.SetDamping(0.f);
  }
}
}  // namespace

b2Joint* SpringJoint2D::make(const Anchors& a) {
  if (autoConfigureDistance) distance = a.length;
  auto d = jointDef<b2DistanceJointDef>(a, enableCollision);
  d.length = distance;
  // Starts as a rigid rod; springLimits turns it into a spring afterwards, since it needs the
  // finished joint to reach the bodies.
  d.minLength = d.maxLength = distance;
  b2Joint* j = a.self->GetWorld()->CreateJoint(&d);
  springLimits(*static_cast<b2DistanceJoint*>(j), distance, frequency, dampingRatio);
  pushed_ = wanted(*j);
  return j;
}

// The masses are part of the comparison so that a body whose mass changes gets a new stiffness
// even when no field was touched.
SpringJoint2D::Pushed SpringJoint2D::wanted(b2Joint& j) const {
  return {distance, frequency, dampingRatio, j.GetBodyA()->GetMass(), j.GetBodyB()->GetMass()};
}

// Needs an existing joint; prepare() calls rebuild() instead when there is none.
void SpringJoint2D::update() {
  Pushed now = wanted(*joint());
  if (now == pushed_) return;
  pushed_ = now;
  springLimits(*static_cast<b2DistanceJoint*>(joint()), distance, frequency, dampingRatio);
  wakeBoth(*joint());
}

void HingeJoint2D::describe(Fields<HingeJoint2D>& f) {
  f.doc(
      "Lets the body turn about the anchor only. Angles are the body's turn relative to the connected one, "
      "counter-clockwise, in degrees.");
  f.inherit<Joint2D>();
  f.field("useLimits", &HingeJoint2D::useLimits, "Keep the angle between lowerAngle and upperAngle.");
  f.field("lowerAngle", &HingeJoint2D::lowerAngle, "Degrees.");
  f.field("upperAngle", &HingeJoint2D::upperAngle, "Degrees.");
  f.field("useMotor", &HingeJoint2D::useMotor, "Drive the hinge at motorSpeed.");
  f.field("motorSpeed", &HingeJoint2D::motorSpeed, "Degrees per second, counter-clockwise.");
  f.field("maxMotorTorque", &HingeJoint2D::maxMotorTorque, "The most torque the motor gives, newton metres.");
}

b2Joint* HingeJoint2D::make(const Anchors& a) {
  auto d = jointDef<b2RevoluteJointDef>(a, enableCollision);
  d.referenceAngle = a.referenceAngle;
  d.enableLimit = useLimits;
  // Limits given the wrong way round are put in order, as Box2D expects lower not above upper: 30
  // and -10 give -10 to 30.
  d.lowerAngle = std::min(lowerAngle, upperAngle) * kDegToRad;
  d.upperAngle = std::max(lowerAngle, upperAngle) * kDegToRad;
  d.enableMotor = useMotor;
  d.motorSpeed = motorSpeed * kDegToRad;
  d.maxMotorTorque = maxMotorTorque;
  pushed_ = wanted();
  return a.self->GetWorld()->CreateJoint(&d);
}

// No wakeBoth here: Box2D's revolute joint wakes its bodies itself when one of these settings
// changes.
void HingeJoint2D::update() {
  if (wanted() == pushed_) return;
  pushed_ = wanted();
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  j->EnableLimit(useLimits);
  j->SetLimits(std::min(lowerAngle, upperAngle) * kDegToRad, std::max(lowerAngle, upperAngle) * kDegToRad);
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(motorSpeed * kDegToRad);
  j->SetMaxMotorTorque(maxMotorTorque);
}

void FixedJoint2D::describe(Fields<FixedJoint2D>& f) {
  f.doc("Holds the body where it is relative to the connected one (or the world).");
  f.inherit<Joint2D>();
  f.field("dampingRatio", &FixedJoint2D::dampingRatio, "Damping of the give, when frequency is above 0.");
  f.field("frequency", &FixedJoint2D::frequency, "Swings per second of the give; 0 is rigid.");
}

namespace {
// Only the angle gives; the anchors stay pinned together. With frequency 0 both values stay 0,
// which Box2D's weld joint takes as rigid.
void weldGive(b2WeldJoint& j, float frequency, float dampingRatio) {
  float k = 0, c = 0;
  if (frequency > 0.f) b2AngularStiffness(k, c, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
  j.SetStiffness(k);
  j.SetDamping(c);
}
}  // namespace

b2Joint* FixedJoint2D::make(const Anchors& a) {
  auto d = jointDef<b2WeldJointDef>(a, enableCollision);
  d.referenceAngle = a.referenceAngle;
  b2Joint* j = a.self->GetWorld()->CreateJoint(&d);
  weldGive(*static_cast<b2WeldJoint*>(j), frequency, dampingRatio);
  pushed_ = wanted(*j);
  return j;
}

FixedJoint2D::Pushed FixedJoint2D::wanted(b2Joint& j) const {
  // Inertia takes the place of the spring's masses, because the give is a turning one.
  return {frequency, dampingRatio, j.GetBodyA()->GetInertia(), j.GetBodyB()->GetInertia()};
}

void FixedJoint2D::update() {
  Pushed now = wanted(*joint());
  // Without this return the bodies would be woken before each step and could not stay asleep.
  if (now == pushed_) return;
  pushed_ = now;
  weldGive(*static_cast<b2WeldJoint*>(joint()), frequency, dampingRatio);
  wakeBoth(*joint());
}

}  // namespace ps
