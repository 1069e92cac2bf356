#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// The main menu's way into the level list. It writes nothing, so the list
// opens where its scene places it.
class MMCanvas : public Behaviour {
 public:
  static constexpr const char* kName = "MMCanvas";
  static void describe(Fields<MMCanvas>& f);

  void LevelSelection();
};

}  // namespace ps
