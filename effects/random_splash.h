#pragma once
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Gives a splash one of its looks at random when it starts, on the sprite
// renderer of its own object.
class RandomSplash : public Behaviour {
 public:
  static constexpr const char* kName = "RandomSplash";
  static void describe(Fields<RandomSplash>& f);

  std::vector<Sprite> splashes;

  void Start() override;
};

}  // namespace ps
