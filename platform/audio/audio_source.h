#pragma once
// A scene object's sound.
#include <vector>

#include "platform/audio/audio_out.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class ComponentRegistry;

// Plays a clip. Headless runs are silent, but the clip still "plays" for its
// length of game time, so game code sees the same state either way: with or
// without sound, isPlaying() follows the clock, never the mixer.
class AudioSource : public Behaviour {
 public:
  static constexpr const char* kName = "AudioSource";
  static void describe(Fields<AudioSource>& f);
  AudioClip clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  SoundCategory category = SoundCategory::Sound;  // which volume setting it answers to

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& c);
  bool isPlaying() const;

  void OnEnable() override;  // plays when `playOnAwake`
  void Update() override;    // passes volume changes on to the sound that plays
  void OnDisable() override;

 private:
  AudioVoice start(const AudioClip& c, bool looping);
  double endsAt_ = -1;
  AudioVoice voice_;
  std::vector<AudioVoice> oneShots_;
  float playingVolume_ = 1.f;
};

// The sound parts that scene data may name.
void registerAudioComponents(ComponentRegistry& r);

}  // namespace ps
