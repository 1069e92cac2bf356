#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// The help screen's Go button: on to the game.
class HelpScript : public Behaviour {
 public:
  static constexpr const char* kName = "HelpScript";
  static void describe(Fields<HelpScript>& f);

  void onGoClick();
};

}  // namespace ps
