#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Preferences;

// The two volumes of the settings panel as saved, in percent (0 to 100):
// the defaults while a key is missing (a first run, or after the level
// list's delete-everything key), and a value out of range held to it.
int savedMusicVolume(const Preferences* prefs);
int savedSoundVolume(const Preferences* prefs);

// Passes the saved volumes on to the sound output, every frame, so a change
// on the settings panel (or the saved data deleted) is heard at once. It
// rides on the music object, which every pin-game scene holds and which
// survives scene loads, so the volumes hold wherever a run starts. Silent
// runs have no sound output and nothing to do.
class AudioSettings : public Behaviour {
 public:
  static constexpr const char* kName = "AudioSettings";
  static void describe(Fields<AudioSettings>& f);

  void Start() override;
  void Update() override;

 private:
  void apply();
};

}  // namespace ps
