#pragma once
// Where a drawn part lies in the world, as a sphere around all of it: what the
// visibility watch asks the camera about.
#include <optional>

#include "core/vec.h"

namespace ps {

class Component;
class MeshRenderer;
class TextMesh;
class SpriteRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;

struct BoundingSphere {
  Vec3 centre;
  float radius = 0.f;
};

// Nothing when the part draws nothing now (a sprite without a picture, a
// line without points, a burst without particles, empty text).
std::optional<BoundingSphere> worldBounds(const MeshRenderer& m);
std::optional<BoundingSphere> worldBounds(const TextMesh& t);
std::optional<BoundingSphere> worldBounds(const SpriteRenderer& s);
std::optional<BoundingSphere> worldBounds(const LineRenderer& l);
std::optional<BoundingSphere> worldBounds(const TrailRenderer& t);
std::optional<BoundingSphere> worldBounds(const ParticleSystem& p);

}  // namespace ps
