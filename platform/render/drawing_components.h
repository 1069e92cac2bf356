#pragma once
// What a scene object shows: pictures, lines, trails and particle bursts.
#include <string>
#include <vector>

#include "core/color.h"
#include "core/vec.h"
#include "platform/animation/tintable.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
template <class T>
class Drawing;
class ComponentRegistry;

// Draws a picture centred on the object (moved by `pivot`), scaled and turned
// with it and tinted by `color`. Higher `sortingOrder` draws on top; equal
// orders draw nearer objects (smaller z) on top.
class SpriteRenderer : public Component, public Tintable {
 public:
  static constexpr const char* kName = "SpriteRenderer";
  static void describe(Fields<SpriteRenderer>& f);
  static void drawn(Drawing<SpriteRenderer>& d);  // drawn_sprite.cpp
  Sprite sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  Vec2 pivot{0.5f, 0.5f};  // the point of the picture that sits on the object, 0..1 from the bottom left
  Vec2 size{};             // world size; zero: the picture's own size (one zero part keeps its proportions)
  bool tiled = false;      // repeat the picture over `size` instead of stretching it
  Vec2 tileSize{};         // world size of one repeat; zero as for `size`
  bool flipX = false;

  // An animation's colour and alpha tracks drive `color`.
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

// A polyline with a width that runs from `startWidth` to `endWidth`.
class LineRenderer : public Component {
 public:
  static constexpr const char* kName = "LineRenderer";
  static void describe(Fields<LineRenderer>& f);
  static void drawn(Drawing<LineRenderer>& d);  // drawn_line.cpp
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  Sprite texture;  // stretched along the line; none: plain colour
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount())
      positions[static_cast<std::size_t>(i)] = p;
    else
      reportBadIndex(i);
  }
  Vec3 GetPosition(int i) const;
  std::vector<Vec3> worldPoints() const;

 private:
  void reportBadIndex(int i) const;
};

// A fading line left behind a moving object while it is switched on
// (`emitting`).
class TrailRenderer : public Behaviour {
 public:
  static constexpr const char* kName = "TrailRenderer";
  static void describe(Fields<TrailRenderer>& f);
  static void drawn(Drawing<TrailRenderer>& d);  // drawn_trail.cpp
  float time = 0.4f;  // seconds a point lives
  float startWidth = 0.2f;
  float endWidth = 0.f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  int sortingOrder = 0;

  void Clear() { points_.clear(); }
  void Update() override;

  struct Point {
    Vec3 position;
    double born;
  };
  const std::vector<Point>& points() const { return points_; }

 private:
  std::vector<Point> points_;
};

// A burst of particles; with `playOnAwake` the burst starts whenever the
// component goes live (the usual case for an effect cloned from a template).
// Particles live in world space: moving the object later does not drag the
// ones already out. `direction` turns with the object.
class ParticleSystem : public Behaviour {
 public:
  static constexpr const char* kName = "ParticleSystem";
  static void describe(Fields<ParticleSystem>& f);
  static void drawn(Drawing<ParticleSystem>& d);  // drawn_particles.cpp
  Sprite sprite;
  int burstCount = 12;
  float lifetime = 0.6f;
  float lifetimeVariation = 0.3f;  // share of the lifetime, 0..1
  float speed = 3.f;
  float speedVariation = 0.5f;
  float spreadAngle = 360.f;  // degrees around `direction`
  float direction = 90.f;     // degrees
  float startSize = 0.15f;
  float endSize = 0.f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0.f;  // world units per second squared, downwards
  bool playOnAwake = true;
  bool loop = false;
  float rate = 0.f;  // particles a second while looping
  int sortingOrder = 10;
  std::vector<Color> palette;  // when set, each particle takes one of these

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // With children: or any particle system on the objects below this one.
  bool IsAlive(bool withChildren) const;

  void OnEnable() override;
  void OnDisable() override;  // switched off, a system ends: its particles go too
  void Update() override;

  struct Particle {
    Vec2 position, velocity;
    float age, life, spin, angle;  // seconds; degrees per second, degrees
    Color tint;
    float progress() const { return life > 0.f ? age / life : 1.f; }
    float size(const ParticleSystem& s) const { return s.startSize + (s.endSize - s.startSize) * progress(); }
    Color color(const ParticleSystem& s) const;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitCarry_ = 0.f;
};

// The drawn parts that scene data may name.
void registerDrawingComponents(ComponentRegistry& r);

}  // namespace ps
