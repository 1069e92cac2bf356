#pragma once
// Sound output through SDL_mixer. Only the runner's windowed mode opens one;
// headless runs and tests go without, and AudioSource then stays silent.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/assets.h"

namespace ps {

class Runtime;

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

  // Starts the clip on a free channel (volume 0..1). Returns an empty voice
  // when the clip cannot be loaded or every channel is busy; a sound that
  // cannot be heard is not worth stopping the game for.
  AudioVoice play(const AudioClip& clip, float volume, bool loop);
  void stop(AudioVoice v);
  void setVolume(AudioVoice v, float volume);
  bool isPlaying(AudioVoice v) const;
  void stopAll();

 private:
  explicit AudioOut(Runtime& runtime);
  void* chunk(const ClipAsset& clip);

  Runtime& runtime_;
  std::vector<unsigned> serials_;
  std::set<const ClipAsset*> unreadable_;  // reported once, then skipped
};

}  // namespace ps
