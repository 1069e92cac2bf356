#pragma once
// Sound output through SDL_mixer. Only the runner's windowed mode opens one;
// headless runs and tests go without, and AudioSource then stays silent.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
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

  // Starts the clip on a free channel (volume 0..1, scaled by its category's
  // volume). Returns an empty voice
  // when the clip cannot be loaded or every channel is busy; a sound that
  // cannot be heard is not worth stopping the game for. Until the device is
  // open the sound waits, voice and all, and starts when it opens; a sound
  // that plays once and would have ended by then is dropped instead.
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
  // category's. 0 once it has stopped.
  float outputVolume(AudioVoice v) const;

 private:
  explicit AudioOut(Runtime& runtime);
  void settle(bool wait);
  void startWaiting();
  void* chunk(const ClipAsset& clip);
  bool current(AudioVoice v) const;

  // What each channel plays: its last voice, and the volume and category
  // that voice asked for.
  struct Channel {
    unsigned serial = 0;
    float volume = 1.f;
    SoundCategory category = SoundCategory::Sound;
  };
  void applyVolume(int channel);

  // A sound asked for before the device was open.
  struct Waiting {
    AudioVoice voice;
    AudioClip clip;
    float volume;
    bool loop;
    SoundCategory category;
    uint64_t askedAt;  // SDL ticks, ms
  };
  static bool expired(const Waiting& w, uint64_t now);

  Runtime& runtime_;
  std::vector<Channel> channels_;
  std::array<float, kSoundCategories> categoryVolumes_{1.f, 1.f};
  std::set<const ClipAsset*> unreadable_;  // reported once, then skipped
  std::vector<Waiting> waiting_;
  void answered();  // the device opened or failed: openError_ says which
  std::thread opener_;
  std::atomic<bool> openerDone_{false};
  std::string openError_;  // written by the opener before openerDone_
  bool open_ = false, failed_ = false, failureTold_ = false;
};

}  // namespace ps
