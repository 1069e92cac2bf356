/*
 * Names the fields of the drawn components for scene data and runs the parts that change over
 * time. A trail's Update drops expired points and leaves new ones. A particle system's Play
 * switches updating on and lets out the burst; its Update then moves the particles, removes the
 * dead, feeds the stream and switches updating off when nothing is left to do. Trail points and
 * particles are stored in world space, so they stay behind when the object moves on.
 */
#include "platform/render/drawing_components.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

// --- SpriteRenderer ------------------------------------------------------------

void SpriteRenderer::describe(Fields<SpriteRenderer>& f) {
  f.doc("Draws a picture on the object, turned and scaled with it.");
  f.field("sprite", &SpriteRenderer::sprite, "Picture of data/art; none draws nothing.");
  f.field("color", &SpriteRenderer::color, "Tint multiplied into the picture, alpha included.");
  f.field("sortingOrder", &SpriteRenderer::sortingOrder, "Higher draws on top; ties go to the smaller z.");
  f.field("pivot", &SpriteRenderer::pivot, "Point of the picture on the object, 0..1 from its bottom left.");
  f.field("size", &SpriteRenderer::size,
          "World size; [0, 0]: the picture's own, one zero part: follows the other in the picture's proportions.");
  f.field("tiled", &SpriteRenderer::tiled, "Repeat the picture over `size` from its bottom left instead of stretching.");
  f.field("tileSize", &SpriteRenderer::tileSize, "World size of one repeat; zero parts as for `size`.");
  f.field("flipX", &SpriteRenderer::flipX, "Mirror about the object's vertical axis.");
}

// --- LineRenderer ----------------------------------------------------------------

void LineRenderer::describe(Fields<LineRenderer>& f) {
  f.doc("A polyline whose width and colour run from its first point to its last.");
  f.field("positions", &LineRenderer::positions, "The points, in order.");
  f.field("useWorldSpace", &LineRenderer::useWorldSpace, "false: points move, turn and scale with the object.");
  f.field("startWidth", &LineRenderer::startWidth, "World width at the first point.");
  f.field("endWidth", &LineRenderer::endWidth, "World width at the last point.");
  f.field("startColor", &LineRenderer::startColor);
  f.field("endColor", &LineRenderer::endColor);
  f.field("texture", &LineRenderer::texture, "Picture stretched along the whole line; none: plain colour.");
  f.field("sortingOrder", &LineRenderer::sortingOrder, "Higher draws on top; ties go to the smaller z.");
}

// Game code grows the line with setPositionCount first; writing past the end
// means that step was forgotten, which is worth hearing about.
void LineRenderer::reportBadIndex(int i) const {
  host().reportError("LineRenderer on \"" + gameObject().path() + "\": SetPosition(" + std::to_string(i) + ") with " +
                     std::to_string(positionCount()) + " points");
}

// An index outside the line, negative ones included, quietly gives a default Vec3; with three
// points, index 3 does so.
Vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<std::size_t>(i)] : Vec3{};
}

// The result is a copy in both modes, so changing it leaves the line as it was.
std::vector<Vec3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  const Transform& t = gameObject().transform();
  for (const Vec3& p : positions) out.push_back(t.transformPoint(p));
  return out;
}

// --- TrailRenderer -----------------------------------------------------------------

void TrailRenderer::describe(Fields<TrailRenderer>& f) {
  f.doc("A fading line left behind the object while `emitting`.");
  f.field("time", &TrailRenderer::time, "Seconds a point of the trail lives.");
  f.field("startWidth", &TrailRenderer::startWidth, "World width at the object.");
  f.field("endWidth", &TrailRenderer::endWidth, "World width where points are about to die.");
  f.field("startColor", &TrailRenderer::startColor);
  f.field("endColor", &TrailRenderer::endColor);
  f.field("minVertexDistance", &TrailRenderer::minVertexDistance, "How far the object moves before a new point is left.");
  f.field("emitting", &TrailRenderer::emitting, "false: leave no new points; the old ones still fade.");
  f.field("sortingOrder", &TrailRenderer::sortingOrder, "Higher draws on top; ties go to the smaller z.");
}

void TrailRenderer::Update() {
  const double now = gameObject().runtime().time().time;
  // Points are kept oldest first, so the dead ones are all at the front.
  auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
  // A point's age must be below `time`: with time 0.5 at second 10, one born at 9.5 goes and one
  // born at 9.75 stays. This comes before the `emitting` test so that a trail that has stopped
  // growing still fades.
  points_.erase(points_.begin(), alive);
  if (!emitting || time <= 0.f) return;
  Vec3 here = gameObject().transform().position();
  // Distance is measured from the last point left, not from the last frame, so slow movement adds
  // up: at 0.04 a frame and a minimum of 0.1, the third frame leaves a point. An empty trail gets
  // its first point at once.
  if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

// --- ParticleSystem ----------------------------------------------------------------

void ParticleSystem::describe(Fields<ParticleSystem>& f) {
  f.doc("A burst of particles from the object, optionally followed by a steady stream.");
  f.field("sprite", &ParticleSystem::sprite, "Picture of each particle; none: plain squares.");
  f.field("burstCount", &ParticleSystem::burstCount, "Particles let out at once by Play.");
  f.field("lifetime", &ParticleSystem::lifetime, "Seconds a particle lives.");
  f.field("lifetimeVariation", &ParticleSystem::lifetimeVariation,
          "Share of the lifetime a particle may live more or less, 0..1.");
  f.field("speed", &ParticleSystem::speed, "World units per second at birth.");
  f.field("speedVariation", &ParticleSystem::speedVariation, "Share of the speed a particle may be faster or slower, 0..1.");
  f.field("spreadAngle", &ParticleSystem::spreadAngle, "Degrees of the fan around `direction`.");
  f.field("direction", &ParticleSystem::direction, "Degrees from the object's x axis (90: up when unturned).");
  f.field("startSize", &ParticleSystem::startSize, "World size at birth.");
  f.field("endSize", &ParticleSystem::endSize, "World size at death.");
  f.field("startColor", &ParticleSystem::startColor);
  f.field("endColor", &ParticleSystem::endColor);
  f.field("gravity", &ParticleSystem::gravity, "Downward pull, world units per second squared.");
  f.field("playOnAwake", &ParticleSystem::playOnAwake, "Play whenever the component goes live.");
  f.field("loop", &ParticleSystem::loop, "Keep letting out `rate` particles a second until Stop.");
  f.field("rate", &ParticleSystem::rate, "Particles a second while looping.");
  f.field("sortingOrder", &ParticleSystem::sortingOrder, "Higher draws on top; ties go to the smaller z.");
  f.field("palette", &ParticleSystem::palette, "When set, each particle is tinted by one of these at random.");
  f.method("Play", &ParticleSystem::Play);
  f.method("Stop", &ParticleSystem::Stop);
}

// The tint is fixed at birth and multiplies every channel of the blended colour, so a palette
// entry with alpha 0.5 halves the opacity throughout the particle's life.
Color ParticleSystem::Particle::color(const ParticleSystem& s) const {
  Color c = Color::lerp(s.startColor, s.endColor, progress());
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// Unlike Stop, this drops the living particles too, so none of them reappear when the component is
// enabled again.
void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

// Calling this while particles are alive adds another burst to them. Updating has to be switched
// on here because Update switches it off when a run ends, and the carry is cleared so that a
// fraction from an earlier stream does not bring the next particle forward.
void ParticleSystem::Play() {
  playing_ = true;
  setUpdating(true);
  emitCarry_ = 0.f;
  emit(burstCount);
}

// Ends the stream only; living particles play out, and Update goes idle after the last one.
void ParticleSystem::Stop() { playing_ = false; }

namespace {
// Searches depth first through all descendants, leaving out `o` itself, whose own system the
// caller has already asked.
bool aliveBelow(const GameObject& o) {
  for (const GameObject* child : o.children()) {
    for (const auto& c : child->components())
      if (const auto* p = componentAs<ParticleSystem>(c.get()); p && p->IsAlive()) return true;
    if (aliveBelow(*child)) return true;
  }
  return false;
}
}  // namespace

bool ParticleSystem::IsAlive(bool withChildren) const {
  return IsAlive() || (withChildren && aliveBelow(gameObject()));
}

void ParticleSystem::emit(int n) {
  if (n <= 0) return;
  Random& rnd = gameObject().runtime().random();
  const Transform& t = gameObject().transform();
  const Vec2 origin = t.position().xy();
  // The object's angle is read once per call, so turning it later does not bend the paths of
  // particles already out.
  const float base = direction + t.angle();
  for (int i = 0; i < n; ++i) {
    Particle p;
    // The fan is centred on the heading: direction 90 with spreadAngle 60 on an unturned object
    // gives 60 to 120 degrees.
    float heading = (base + spreadAngle * (rnd.value() - 0.5f)) * kDegToRad;
    // The random factor runs from -1 to 1, so speed 4 with variation 0.25 gives 3 to 5.
    float v = speed * (1.f + speedVariation * (2.f * rnd.value() - 1.f));
    p.position = origin;
    p.velocity = {std::cos(heading) * v, std::sin(heading) * v};
    p.age = 0.f;
    // The floor keeps the life positive even when a variation of 1 draws it down to zero.
    p.life = std::max(0.01f, lifetime * (1.f + lifetimeVariation * (2.f * rnd.value() - 1.f)));
    p.spin = rnd.Range(-180.f, 180.f);
    p.angle = rnd.Range(0.f, 360.f);
    // Relies on the integer Range leaving out its upper end: three colours need indices 0 to 2. An
    // empty palette takes no random number, so setting one shifts the draws that follow from the
    // runtime's shared generator.
    p.tint = palette.empty() ? Color::white()
                             : palette[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(palette.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = gameObject().runtime().time().deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already counts in the same step: from rest,
    // with gravity 10 and dt 0.1, the particle reaches -1 and moves down 0.1.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // A looping system stays in this branch even while it has no particles, so a slow stream is not
  // switched off between two of them.
  if (playing_ && loop) {
    // The fraction is carried over so that the rate holds at any frame length: rate 25 at dt 0.1
    // makes 2.5, letting out 2 and keeping 0.5, and the next frame lets out 3.
    emitCarry_ += rate * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    // Emitting after the move and the removal leaves new particles at age 0 and at the origin
    // until the next Update.
    emit(n);
  } else if (particles_.empty()) {
    playing_ = false;  // a single burst is over once its last particle is gone
    setUpdating(false);  // until the next Play
  }
}

void registerDrawingComponents(ComponentRegistry& r) {
  r.add<SpriteRenderer>();
  r.add<LineRenderer>();
  r.add<TrailRenderer>();
  r.add<ParticleSystem>();
}

}  // namespace ps
