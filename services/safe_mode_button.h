#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Marks a scene object (a button, mostly) that disappears in safe mode. It
// hides on the first frame after the switch is on; a hidden object gets no
// frames, so it stays hidden until its scene is loaded again.
class SafeModeButton : public Behaviour {
 public:
  static constexpr const char* kName = "SafeModeButton";
  static void describe(Fields<SafeModeButton>& f);

  void Update() override;
};

}  // namespace ps
