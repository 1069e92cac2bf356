#pragma once
// Sound output through SDL_mixer. Only the runner's windowed mode opens one;
// headless runs and tests go without, and AudioSource then stays silent.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/assets.h"

namespace ps {

class Runtime;

// Which volume setting a sound answers to: a player turns the music down
// without losing the sounds of play, or the other way round.
enum class SoundCategory { Sound, Music };
inline constexpr std::size_t kSoundCategories = 2;

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<SoundCategory> {
  static constexpr std::array<std::pair<SoundCategory, const char*>, kSoundCategories> names{
      {{SoundCategory::Sound, "Sound"}, {SoundCategory::Music, "Music"}}};
};

// One sound started on a mixer channel. A channel is reused once its sound
// ends, so the serial tells a later sound on the same channel from this one.
struct AudioVoice {
  int channel = -1;
  unsigned serial = 0;
  explicit operator bool() const { return channel >= 0; }
};

class AudioOut {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device (44100 Hz, stereo). Null, with `error` set, when
  // there is none; the game then runs silent.
  static std::unique_ptr<AudioOut> open(Runtime& runtime, std::string& error);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Starts the clip on a free channel (volume 0..1, scaled by its category's
  // volume). Returns an empty voice when the clip cannot be loaded or every
  // channel is busy; a sound that cannot be heard is not worth stopping the
  // game for.
  AudioVoice play(const AudioClip& clip, float volume, bool loop, SoundCategory category = SoundCategory::Sound);
  void stop(AudioVoice v);
  // The voice's own volume; its category's still applies on top.
  void setVolume(AudioVoice v, float volume);
  bool isPlaying(AudioVoice v) const;
  void stopAll();

  // 0..1 for every sound of the category, those already playing included
  // (a looping music hears a settings change at once). 1 until set.
  void setCategoryVolume(SoundCategory category, float volume);
  float categoryVolume(SoundCategory category) const;
  // What a playing voice comes out at, 0..1: its own volume times its
  // category's, as the mixer has it. 0 once it has stopped.
  float outputVolume(AudioVoice v) const;

 private:
  explicit AudioOut(Runtime& runtime);
  void* chunk(const ClipAsset& clip);

  // What each channel plays: its last voice, and the volume and category
  // that voice asked for.
  struct Channel {
    unsigned serial = 0;
    float volume = 1.f;
    SoundCategory category = SoundCategory::Sound;
  };
  void applyVolume(int channel);

  Runtime& runtime_;
  std::vector<Channel> channels_;
  std::array<float, kSoundCategories> categoryVolumes_{1.f, 1.f};
  std::set<const ClipAsset*> unreadable_;  // reported once, then skipped
};

}  // namespace ps
