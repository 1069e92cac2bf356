#pragma once
#include <cmath>

namespace ps {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Vectors shorter than 1e-5 normalise to zero rather than to NaN.
  Vec2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
};

// A half line: from `origin` along `direction` (unit length), as a camera
// casts it through a screen point and the 3D physics tests it.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  constexpr Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29578f;

// Unit quaternion for object rotation; the 2D game only turns about z, the
// 3D mode uses the full rotation.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat identity() { return {}; }
  static Quat fromEulerDegrees(Vec3 e);  // applied z, then x, then y, as the editor does
  static Quat aroundZ(float degrees) {
    float h = degrees * kDegToRad * 0.5f;
    return {0, 0, std::sin(h), std::cos(h)};
  }
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 rotate(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::cross(q, v) * 2.f;
    return v + t * w + Vec3::cross(q, t);
  }
  Quat inverse() const { return {-x, -y, -z, w}; }
  // Rotation about the viewing axis in degrees, in (-180, 180].
  float zDegrees() const { return std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (y * y + z * z)) * kRadToDeg; }
  Vec3 eulerDegrees() const;
  bool operator==(const Quat&) const = default;
};

inline Quat Quat::fromEulerDegrees(Vec3 e) {
  if (e.x == 0.f && e.y == 0.f) return aroundZ(e.z);  // the 2D game's turns
  auto axis = [](Vec3 a, float deg) {
    float h = deg * kDegToRad * 0.5f, s = std::sin(h);
    return Quat{a.x * s, a.y * s, a.z * s, std::cos(h)};
  };
  return axis({0, 1, 0}, e.y) * axis({1, 0, 0}, e.x) * axis({0, 0, 1}, e.z);
}

inline Vec3 Quat::eulerDegrees() const {
  float sinx = 2.f * (w * x - y * z);
  sinx = sinx > 1.f ? 1.f : (sinx < -1.f ? -1.f : sinx);
  float ex = std::asin(sinx);
  float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
  float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  return {ex * kRadToDeg, ey * kRadToDeg, ez * kRadToDeg};
}

}  // namespace ps
