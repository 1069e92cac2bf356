#pragma once
#include <vector>

#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;

// Plays one of its clips, picked at random, when it starts: a sound object
// made for one moment (a knock, a splash) sounds a little different each time.
class RandomSound : public Behaviour {
 public:
  static constexpr const char* kName = "RandomSound";
  static void describe(Fields<RandomSound>& f);

  std::vector<AudioClip> fizz;

  void Start() override;

 private:
  Ref<AudioSource> aS;
};

}  // namespace ps
