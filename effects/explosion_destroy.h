#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// An explosion pushes only in its first moment but stays in view for a
// while: its circle collider and point effector go after 0.1 s, the whole
// object after 3 s.
class ExplosionDestroy : public Behaviour {
 public:
  static constexpr const char* kName = "ExplosionDestroy";
  static void describe(Fields<ExplosionDestroy>& f);

  void Start() override;
};

}  // namespace ps
