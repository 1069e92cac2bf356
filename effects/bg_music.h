#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Keeps one music object alive across scene loads, so the music plays on
// from scene to scene. Every scene may hold a copy (a run can start on any
// of them); a copy that arrives with a scene load goes at its start.
class BGMusic : public Behaviour {
 public:
  static constexpr const char* kName = "BGMusic";
  static void describe(Fields<BGMusic>& f);

  void Start() override;
};

}  // namespace ps
