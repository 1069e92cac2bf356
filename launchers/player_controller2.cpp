/*
 * Turns a pointer swipe into a steady drive force and timed sideways pushes. A press makes Update
 * start SavePoints, which samples the pointer until mouseDown falls, then sets direction and
 * kicked and has analyse fill curveOffsets. Update answers kicked by starting CurvedForce; frames
 * without a kick drive the ball along direction.
 */
#include "launchers/player_controller2.h"

#include <cstdio>
#include <string>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

namespace {

// Recorded points lie at least 5 pixels apart.
constexpr float kTolerance = 25.f;
// A point nearer than 10 pixels to the swipe's straight line is no bulge.
constexpr float kLeastBulge = 100.f;

std::string text(Vec2 v) {
  char s[64];
  std::snprintf(s, sizeof s, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return s;
}

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float squared(Vec2 v) { return dot(v, v); }

}  // namespace

void PlayerController2::describe(Fields<PlayerController2>& f) {
  f.doc("The swipe kick: drives the ball along the swipe, with sideways pushes from its bulges.");
  f.field("speed", &PlayerController2::speed, "Strength of the drive force, and factor of the sideways pushes.");
  f.field("curveAfter", &PlayerController2::curveAfter, "Seconds before each sideways push.");
  f.field("curveAmount", &PlayerController2::curveAmount, "Strength of a sideways push relative to speed.");
}

void PlayerController2::Start() {
  mouseDown = false;
  rb = gameObject().GetComponent<Rigidbody2D>();
}

void PlayerController2::Update() {
  Runtime& rt = gameObject().runtime();
  const Input& in = rt.input();
  if (in.GetMouseButtonDown()) {
    pointTrack.clear();
    // Set before the coroutine starts, whose loop runs only while it holds.
    mouseDown = true;
    StartCoroutine(SavePoints());
  }
  if (in.GetMouseButtonUp()) mouseDown = false;
  if (kicked) {
    kicked = false;
    rt.log().info("Kick overall direction: " + text(direction));
    if (!curveOffsets) return;
    for (Vec2 c : *curveOffsets) rt.log().info("Curve " + text(c));
    StartCoroutine(CurvedForce());
    return;
  }
  // Only speed sets the strength, not the swipe's length: (30, 40) becomes (0.6, 0.8).
  direction = direction.normalized();
  if (rb) rb->AddForce(direction * speed);
}

Routine PlayerController2::SavePoints() {
  const Input& in = gameObject().runtime().input();
  Vec2 lastPos = in.mousePosition();
  pointTrack.push_back(lastPos);
  while (mouseDown) {
    const Vec2 p = in.mousePosition();
    // Both sides are squared: a move of (3, 4) gives 25 and is kept, (3, 3) gives 18 and is not.
    if (squared(p - lastPos) >= kTolerance) {
      pointTrack.push_back(p);
      lastPos = p;
    }
    co_await NextFrame{};
  }
  const std::size_t n = pointTrack.size();
  if (n <= 1) co_await NextFrame{};
  kicked = true;
  direction = pointTrack.empty() ? Vec2{} : pointTrack.back() - pointTrack.front();
  if (n <= 2) co_await NextFrame{};
  analyse();
}

// Keeps the farthest offset of each run of points on one side; the end points define the line and
// are skipped.
void PlayerController2::analyse() {
  std::vector<Vec2> offsets;
  const float along = squared(direction);
  const Vec2 normal = Vec2{-direction.y, direction.x}.normalized();
  // lastSide 0 matches neither side, so the first bulge lifts the index to 0.
  int bulge = -1;
  float lastSide = 0.f, peak = 0.f;
  for (std::size_t k = 1; k + 1 < pointTrack.size(); ++k) {
    // For direction (100, 0) and r (50, 20), o is (0, 20), side 1 and deviation 400.
    const Vec2 r = pointTrack[k] - pointTrack.front();
    // The sideways deviation from the swipe's straight line.
    const Vec2 o = along > 0.f ? r - direction * (dot(r, direction) / along) : r;
    const float side = dot(normal, o) < 0.f ? -1.f : 1.f;
    const float deviation = squared(o);
    // lastSide stays as it was, so a dip to the line and back out on the same side is still one
    // bulge.
    if (deviation < kLeastBulge) continue;
    if (side != lastSide) {
      ++bulge;
      peak = 0.f;
    }
    if (deviation > peak) {
      peak = deviation;
      if (static_cast<std::size_t>(bulge) < offsets.size())
        offsets[static_cast<std::size_t>(bulge)] = o;
      else
        offsets.push_back(o);
    }
    lastSide = side;
  }
  // An empty list means a straight swipe, no value that none was analysed yet.
  curveOffsets = std::move(offsets);
}

Routine PlayerController2::CurvedForce() {
  std::size_t i = 0;
  while (curveOffsets && i < curveOffsets->size()) {
    co_await WaitForSeconds{curveAfter};
    // A swipe analysed meanwhile may have left fewer bulges.
    if (!curveOffsets || i >= curveOffsets->size()) co_return;
    // Taken after the wait, since analyse may replace the vector meanwhile.
    Vec2& push = (*curveOffsets)[i];
    // Each push is equally strong: speed 10 and curveAmount 0.5 give 5, however wide the bulge.
    push = push.normalized();
    if (rb) rb->AddForce(push * speed * curveAmount);
    gameObject().runtime().log().info("Swaying");
    ++i;
  }
}

}  // namespace ps
