#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// A 3D text showing the current level's number, 1-based, every frame.
class LevelNoText : public Behaviour {
 public:
  static constexpr const char* kName = "LevelNoText";
  static void describe(Fields<LevelNoText>& f);

  void Update() override;
};

}  // namespace ps
