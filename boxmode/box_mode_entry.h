#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// The pin game's way into the box-throw mode: a button of the main menu
// calls it, so the pin game's own code needs to know nothing of the mode.
class BoxModeEntry : public Behaviour {
 public:
  static constexpr const char* kName = "BoxModeEntry";
  static void describe(Fields<BoxModeEntry>& f);

  void OpenBoxMode();
};

}  // namespace ps
