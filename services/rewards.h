#pragma once
#include <string>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Runtime;

// The scene data's place for a rewarded ad's id. Nothing in the game sets
// _reward or reads either field yet; they are there for the scenes that
// carry them.
class Rewards : public Behaviour {
 public:
  static constexpr const char* kName = "Rewards";
  static void describe(Fields<Rewards>& f);

  static Ref<Rewards>& _reward(Runtime& rt);  // the runtime's
  std::string adID;
};

}  // namespace ps
