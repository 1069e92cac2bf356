#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Removes a sound object once its clip has had time to play out. The sound
// itself is the audio source's business (it plays on awake); this only
// reads how long the clip is.
class SoundAutoDelete : public Behaviour {
 public:
  static constexpr const char* kName = "SoundAutoDelete";
  static void describe(Fields<SoundAutoDelete>& f);

  void Start() override;
  // The target of the delayed call; removes the object at once.
  void DestroySelf();

 private:
  float soundClipLength = 0.f;  // seconds
};

}  // namespace ps
