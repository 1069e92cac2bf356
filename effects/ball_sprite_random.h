#pragma once
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Gives a ball one of its looks at random when it starts, on the sprite
// renderer of its own object.
class BallSpriteRandom : public Behaviour {
 public:
  static constexpr const char* kName = "BallSpriteRandom";
  static void describe(Fields<BallSpriteRandom>& f);

  std::vector<Sprite> balls;

  void Start() override;
};

}  // namespace ps
