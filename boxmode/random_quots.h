#pragma once
#include <string>
#include <vector>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Runtime;

// The quotes of the completion banner, one picked at random for each win;
// each is a text id, shown in the player's language.
class RandomQuots : public Behaviour {
 public:
  static constexpr const char* kName = "RandomQuots";
  static void describe(Fields<RandomQuots>& f);

  std::vector<std::string> quotsText;
  // The last started in the runtime; never cleared.
  static Ref<RandomQuots>& instance(Runtime& rt);

  void Start() override;
  // A quote drawn uniformly from the list; "" when the list is empty.
  std::string quotsStr();
};

}  // namespace ps
