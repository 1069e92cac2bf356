#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Text;

// The level list's header count: the stars of every level's best win,
// out of all there are to win.
class StarTotal : public Behaviour {
 public:
  static constexpr const char* kName = "StarTotal";
  static void describe(Fields<StarTotal>& f);

  Ref<Text> label;

  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace ps
