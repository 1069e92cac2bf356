/*
 * Plays sounds through SDL_mixer and lets the game run before the audio device is ready. Outside
 * the web build a helper thread opens the device, and settle() joins it and records the outcome.
 * Until then play() queues requests on reserved channels, and startWaiting() later starts them
 * under the voices already handed out. A voice pairs a channel with a serial, so stopping or
 * adjusting one whose channel has been reused does nothing. A failed opening is reported once
 * through poll(), and play() then returns empty voices.
 */
#include "platform/audio/audio_out.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/engine/runtime.h"

namespace ps {
namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
std::size_t slot(SoundCategory c) { return static_cast<std::size_t>(c); }

}  // namespace

// A sound that plays once and would have ended by `now`, had the device been
// open when it was asked for: started late it would only sound out of place.
bool AudioOut::expired(const Waiting& w, uint64_t now) {
  // Ticks are milliseconds and clip lengths seconds: a 0.5 s clip asked for at tick 1000 has
  // expired from tick 1500 on.
  return static_cast<double>(now - w.askedAt) >= static_cast<double>(w.clip.length()) * 1000.0;
}

std::unique_ptr<AudioOut> AudioOut::open(Runtime& runtime, std::string& error) {
  std::unique_ptr<AudioOut> out = openInBackground(runtime);
  if (std::optional<std::string> failure = out->finish()) {
    error = *failure;
    return nullptr;
  }
  return out;
}

std::unique_ptr<AudioOut> AudioOut::openInBackground(Runtime& runtime, std::function<std::string()> openDevice) {
  std::unique_ptr<AudioOut> out(new AudioOut(runtime));
#ifdef __EMSCRIPTEN__
  // The page is built without threads; the browser's Web Audio opens at
  // once (and sounds from the first touch on, as browsers require).
  out->openError_ = openDevice();
  out->answered();
#else
  // The thread itself writes only openError_ and openerDone_; open_ and failed_ are set after the
  // join, on the joining thread. The raw pointer stays valid because the destructor joins before
  // the members go.
  out->opener_ = std::thread([o = out.get(), openDevice = std::move(openDevice)] {
    o->openError_ = openDevice();
    // SDL keeps its error text per thread and frees it by itself only for
    // threads it made.
    SDL_TLSCleanup();
    o->openerDone_.store(true, std::memory_order_release);
  });
#endif
  return out;
}

AudioOut::AudioOut(Runtime& runtime) : runtime_(runtime), channels_(kChannels) {}

std::string AudioOut::openMixer() {
  // SDL keeps its error text per thread: it is read on the thread that failed.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  Mix_Init(0);  // WAV needs no decoder library
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string error = Mix_GetError();
    // The destructor shuts SDL audio down only when open_ is set, so a failed opening must undo
    // its own start. The error is copied first, as quitting could replace it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  Mix_AllocateChannels(kChannels);
  return {};
}

void AudioOut::settle(bool wait) {
  // A thread already joined is no longer joinable, so answered() runs once. Without wait, an
  // opener still at work is left alone and the frame does not stall.
  if (!opener_.joinable() || (!wait && !openerDone_.load(std::memory_order_acquire))) return;
  opener_.join();
  answered();
}

void AudioOut::answered() {
  if (openError_.empty()) {
    open_ = true;
    startWaiting();
  } else {
    failed_ = true;
    waiting_.clear();
  }
}

void AudioOut::startWaiting() {
  const uint64_t now = SDL_GetTicks64();
  std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& w : waiting) {
    // Loops start however late, having no end to miss. The serial stays as play() set it, so the
    // caller's voice now controls the real channel.
    if (!w.loop && expired(w, now)) continue;
    auto* c = static_cast<Mix_Chunk*>(chunk(*w.clip.asset));
    if (!c) continue;
    Channel& state = channels_[static_cast<std::size_t>(w.voice.channel)];
    state.volume = w.volume;
    state.category = w.category;
    applyVolume(w.voice.channel);
    Mix_PlayChannel(w.voice.channel, c, w.loop ? -1 : 0);
  }
}

std::optional<std::string> AudioOut::poll() {
  settle(false);
  if (!failed_ || failureTold_) return std::nullopt;
  failureTold_ = true;
  return openError_;
}

std::optional<std::string> AudioOut::finish() {
  settle(true);
  return poll();
}

AudioOut::~AudioOut() {
  if (runtime_.services().audio == this) runtime_.services().audio = nullptr;
  settle(true);
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Channels are halted first so that none still reads a chunk, and the chunks are freed while the
  // mixer is open. Nulling the pointers keeps the assets from holding freed memory.
  runtime_.assets().forEachClip([](const ClipAsset& c) {
    if (c.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(c.chunk));
    c.chunk = nullptr;
  });
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* AudioOut::chunk(const ClipAsset& clip) {
  // A clip that failed once gives null here, without reading the file or logging again at each
  // play.
  if (clip.chunk || unreadable_.count(&clip)) return clip.chunk;
  std::string file = runtime_.assets().soundPath(clip.name).string();
  clip.chunk = Mix_LoadWAV(file.c_str());
  if (!clip.chunk) {
    unreadable_.insert(&clip);
    runtime_.log().error("sound \"" + file + "\" cannot be played: " + Mix_GetError());
  }
  return clip.chunk;
}

AudioVoice AudioOut::play(const AudioClip& clip, float volume, bool loop, SoundCategory category) {
  settle(false);
  if (!clip || failed_) return {};
  if (!open_) {
    const uint64_t now = SDL_GetTicks64();
    // Expired one-shots give back their reserved channels before a free one is sought.
    std::erase_if(waiting_, [now](const Waiting& w) { return !w.loop && expired(w, now); });
    for (int ch = 0; ch < kChannels; ++ch) {
      if (std::any_of(waiting_.begin(), waiting_.end(), [ch](const Waiting& w) { return w.voice.channel == ch; }))
        continue;
      AudioVoice v{ch, ++channels_[static_cast<std::size_t>(ch)].serial};
      waiting_.push_back({v, clip, volume, loop, category, now});
      return v;
    }
    return {};
  }
  auto* c = static_cast<Mix_Chunk*>(chunk(*clip.asset));
  if (!c) return {};
  // The volume is set on the channel before the sound starts, so the first
  // samples do not come out at the channel's previous volume.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Channel& state = channels_[static_cast<std::size_t>(ch)];
    state.volume = volume;
    state.category = category;
    applyVolume(ch);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return {};
    return {ch, ++state.serial};
  }
  return {};
}

bool AudioOut::current(AudioVoice v) const {
  return v && v.channel < kChannels && channels_[static_cast<std::size_t>(v.channel)].serial == v.serial;
}

void AudioOut::applyVolume(int channel) {
  const Channel& state = channels_[static_cast<std::size_t>(channel)];
  // The channel keeps its volume unscaled, so a category change can be applied afresh: 0.5 in a
  // category at 0.5 plays at 0.25, level 32.
  Mix_Volume(channel, mixVolume(state.volume * categoryVolumes_[slot(state.category)]));
}

bool AudioOut::isPlaying(AudioVoice v) const {
  if (!current(v)) return false;
  if (open_) return Mix_Playing(v.channel);
  // A queued request counts as playing, which lets stop() and setVolume() act on it before the
  // device opens.
  return std::any_of(waiting_.begin(), waiting_.end(), [v](const Waiting& w) { return w.voice.channel == v.channel; });
}

void AudioOut::stop(AudioVoice v) {
  if (!isPlaying(v)) return;
  if (open_) Mix_HaltChannel(v.channel);
  std::erase_if(waiting_, [v](const Waiting& w) { return w.voice.channel == v.channel; });
}

void AudioOut::setVolume(AudioVoice v, float volume) {
  if (!isPlaying(v)) return;
  channels_[static_cast<std::size_t>(v.channel)].volume = volume;
  if (open_) applyVolume(v.channel);
  for (Waiting& w : waiting_)
    if (w.voice.channel == v.channel) w.volume = volume;
}

void AudioOut::setCategoryVolume(SoundCategory category, float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  if (categoryVolumes_[slot(category)] == volume) return;
  categoryVolumes_[slot(category)] = volume;
  if (!open_) return;  // the waiting sounds take it when they start
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && channels_[static_cast<std::size_t>(ch)].category == category) applyVolume(ch);
}

float AudioOut::categoryVolume(SoundCategory category) const { return categoryVolumes_[slot(category)]; }

float AudioOut::outputVolume(AudioVoice v) const {
  if (!isPlaying(v)) return 0.f;
  // Passing -1 asks for the level without changing it. The answer carries the mixer's rounding:
  // 0.3 is held as 38 and reads back as about 0.297.
  if (open_) return static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
  for (const Waiting& w : waiting_)
    if (w.voice.channel == v.channel) return std::clamp(w.volume * categoryVolumes_[slot(w.category)], 0.f, 1.f);
  return 0.f;
}

void AudioOut::stopAll() {
  waiting_.clear();
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace ps
