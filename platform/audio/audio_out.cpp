#include "platform/audio/audio_out.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/engine/runtime.h"

namespace ps {
namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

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

AudioOut::AudioOut(Runtime& runtime) : runtime_(runtime), serials_(kChannels, 0) {}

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

AudioVoice AudioOut::play(const AudioClip& clip, float volume, bool loop) {
  if (!clip) return {};
  auto* c = static_cast<Mix_Chunk*>(chunk(*clip.asset));
  if (!c) return {};
  // The volume is set on the channel before the sound starts, so the first
  // samples do not come out at the channel's previous volume.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return {};
    return {ch, ++serials_[static_cast<std::size_t>(ch)]};
  }
  return {};
}

bool AudioOut::isPlaying(AudioVoice v) const {
  return v && v.channel < kChannels && serials_[static_cast<std::size_t>(v.channel)] == v.serial && Mix_Playing(v.channel);
}

void AudioOut::stop(AudioVoice v) {
  if (isPlaying(v)) Mix_HaltChannel(v.channel);
}

void AudioOut::setVolume(AudioVoice v, float volume) {
  if (isPlaying(v)) Mix_Volume(v.channel, mixVolume(volume));
}

void AudioOut::stopAll() { Mix_HaltChannel(-1); }

}  // namespace ps
