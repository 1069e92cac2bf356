#pragma once
// Sound output through SDL_mixer. Only the runner's windowed mode opens one;
// headless runs and tests go without, and AudioSource then stays silent.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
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

  // Opens the sound device (44100 Hz, stereo) before it returns. Null, with
  // `error` set, when there is none; the game then runs silent.
  static std::unique_ptr<AudioOut> open(Runtime& runtime, std::string& error);
  // Opens it on a thread of its own and returns at once: a machine without
  // sound can take a tenth of a second and more to say so, which the first
  // frame need not wait for. Sounds asked for meanwhile wait for the device
  // (see play()); poll() tells when it could not be opened. `openDevice`
  // runs on that thread and says why it failed, or nothing.
  static std::unique_ptr<AudioOut> openInBackground(Runtime& runtime,
                                                    std::function<std::string()> openDevice = openMixer);
  // SDL's sound and the mixer, opened on the calling thread: empty, or why not.
  static std::string openMixer();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Between frames: once the device is open, the sounds that waited for it
  // start. Returns why it could not be opened, once; from then on it plays
  // nothing.
  std::optional<std::string> poll();
  // The same, after waiting for the device to open or fail.
  std::optional<std::string> finish();

  // Starts the clip on a free channel (volume 0..1). Returns an empty voice
  // when the clip cannot be loaded or every channel is busy; a sound that
  // cannot be heard is not worth stopping the game for. Until the device is
  // open the sound waits, voice and all, and starts when it opens; a sound
  // that plays once and would have ended by then is dropped instead.
  AudioVoice play(const AudioClip& clip, float volume, bool loop);
  void stop(AudioVoice v);
  void setVolume(AudioVoice v, float volume);
  bool isPlaying(AudioVoice v) const;
  void stopAll();

 private:
  explicit AudioOut(Runtime& runtime);
  void settle(bool wait);
  void startWaiting();
  void* chunk(const ClipAsset& clip);
  bool current(AudioVoice v) const;

  // A sound asked for before the device was open.
  struct Waiting {
    AudioVoice voice;
    AudioClip clip;
    float volume;
    bool loop;
    uint64_t askedAt;  // SDL ticks, ms
  };
  static bool expired(const Waiting& w, uint64_t now);

  Runtime& runtime_;
  std::vector<unsigned> serials_;
  std::set<const ClipAsset*> unreadable_;  // reported once, then skipped
  std::vector<Waiting> waiting_;
  std::thread opener_;
  std::atomic<bool> openerDone_{false};
  std::string openError_;  // written by the opener before openerDone_
  bool open_ = false, failed_ = false, failureTold_ = false;
};

}  // namespace ps
