#pragma once
#include <vector>

#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class ParticleSystem;

// A magnet's look: on a trigger zone below the magnet's picture, it lights
// the picture while the ball is near and sparks when the ball comes in. The
// pull is the zone's own force field and the catch is the ball's (it counts
// its time against the collider tagged "Magnet").
class MagnetSpriteChange : public Behaviour {
 public:
  static constexpr const char* kName = "MagnetSpriteChange";
  static void describe(Fields<MagnetSpriteChange>& f);

  Sprite on;
  Sprite off;
  std::vector<Ref<ParticleSystem>> particles;  // element 1 follows element 0

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Show(const Sprite& look);
  ParticleSystem* Emitter(std::size_t i) const;
  Routine particlesPlay();
};

}  // namespace ps
