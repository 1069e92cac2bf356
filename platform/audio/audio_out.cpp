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

std::unique_ptr<AudioOut> AudioOut::open(Runtime& runtime, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(0);  // WAV needs no decoder library
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioOut>(new AudioOut(runtime));
}

AudioOut::AudioOut(Runtime& runtime) : runtime_(runtime), channels_(kChannels) {}

AudioOut::~AudioOut() {
  if (runtime_.services().audio == this) runtime_.services().audio = nullptr;
  Mix_HaltChannel(-1);
  runtime_.assets().forEachClip([](const ClipAsset& c) {
    if (c.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(c.chunk));
    c.chunk = nullptr;
  });
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* AudioOut::chunk(const ClipAsset& clip) {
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
  if (!clip) return {};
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

void AudioOut::applyVolume(int channel) {
  const Channel& state = channels_[static_cast<std::size_t>(channel)];
  Mix_Volume(channel, mixVolume(state.volume * categoryVolumes_[slot(state.category)]));
}

bool AudioOut::isPlaying(AudioVoice v) const {
  return v && v.channel < kChannels && channels_[static_cast<std::size_t>(v.channel)].serial == v.serial &&
         Mix_Playing(v.channel);
}

void AudioOut::stop(AudioVoice v) {
  if (isPlaying(v)) Mix_HaltChannel(v.channel);
}

void AudioOut::setVolume(AudioVoice v, float volume) {
  if (!isPlaying(v)) return;
  channels_[static_cast<std::size_t>(v.channel)].volume = volume;
  applyVolume(v.channel);
}

void AudioOut::setCategoryVolume(SoundCategory category, float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  if (categoryVolumes_[slot(category)] == volume) return;
  categoryVolumes_[slot(category)] = volume;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && channels_[static_cast<std::size_t>(ch)].category == category) applyVolume(ch);
}

float AudioOut::categoryVolume(SoundCategory category) const { return categoryVolumes_[slot(category)]; }

float AudioOut::outputVolume(AudioVoice v) const {
  if (!isPlaying(v)) return 0.f;
  return static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
}

void AudioOut::stopAll() { Mix_HaltChannel(-1); }

}  // namespace ps
