#pragma once
// Between our types and Box2D's, for the physics library's own sources only:
// it includes Box2D, which nothing outside this folder sees.
#include <box2d/box2d.h>

#include <cmath>

#include "core/vec.h"
#include "platform/physics2d/body.h"

namespace ps {

class Component;
class Physics2D;

namespace box2d_glue {

inline b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ps2(const b2Vec2& v) { return {v.x, v.y}; }

inline Vec2 rotated(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Into (-pi, pi], so that poses either side of the half turn compare equal.
inline float wrapped(float radians) {
  constexpr float kPi = 3.14159265358979f;
  while (radians > kPi) radians -= 2 * kPi;
  while (radians <= -kPi) radians += 2 * kPi;
  return radians;
}

inline b2BodyType b2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The world the component's runtime steps; a 2D physics component in a
// runtime without 2D physics is a mistake of the code that made it, and
// throws std::logic_error.
Physics2D& physicsOf(const Component& c);

// Shapes thinner than this are left out: Box2D cannot give them mass.
constexpr float kThinnest = 0.5f * b2_linearSlop;

}  // namespace box2d_glue
}  // namespace ps
