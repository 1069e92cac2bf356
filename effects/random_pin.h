#pragma once
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Gives a pin one of its looks at random when it starts, on the sprite
// renderer of its own object.
class RandomPin : public Behaviour {
 public:
  static constexpr const char* kName = "RandomPin";
  static void describe(Fields<RandomPin>& f);

  std::vector<Sprite> tins;

  void Start() override;
};

}  // namespace ps
