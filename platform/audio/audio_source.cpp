/*
 * Keeps a sound's state on the game clock and passes the audible part to AudioOut when there is
 * one. Play() and PlayOneShot() set endsAt_ and join the Update walk; Update() forwards volume
 * changes and leaves the walk once that time has passed. endsAt_ covers the main voice and the
 * one-shots together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void AudioSource::describe(Fields<AudioSource>& f) {
  f.doc("Plays a sound of data/sounds.");
  f.field("clip", &AudioSource::clip, "The sound Play starts.");
  f.field("volume", &AudioSource::volume, "0..1; a change reaches a sound that is already playing.");
  f.field("loop", &AudioSource::loop, "Play the clip over and over until Stop.");
  f.field("playOnAwake", &AudioSource::playOnAwake, "Play whenever the component goes live.");
  f.field("category", &AudioSource::category, "The volume setting it answers to: \"Sound\" or \"Music\".");
  f.method("Play", &AudioSource::Play);
  f.method("Stop", &AudioSource::Stop);
}

AudioVoice AudioSource::start(const AudioClip& c, bool looping) {
  AudioOut* out = gameObject().runtime().services().audio;
  if (!out) return {};
  // Finished one-shots are dropped at each start, so the list does not grow with every sound
  // played.
  std::erase_if(oneShots_, [out](AudioVoice v) { return !out->isPlaying(v); });
  playingVolume_ = volume;
  return out->play(c, volume, looping, category);
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  const double now = gameObject().runtime().time().time;
  // Set whether or not a voice comes back, so a silent run reports the same state; a loop ends
  // only through Stop().
  endsAt_ = loop ? std::numeric_limits<double>::infinity() : now + clip.length();
  voice_ = start(clip, loop);
  setUpdating(true);
}

void AudioSource::PlayOneShot(const AudioClip& c) {
  if (!c) return;
  const double now = gameObject().runtime().time().time;
  // The later end wins: with the main clip ending at 10, a 0.5 s one-shot at 9 leaves endsAt_ at
  // 10.
  endsAt_ = std::max(endsAt_, now + c.length());
  if (AudioVoice v = start(c, false)) oneShots_.push_back(v);
  setUpdating(true);
}

void AudioSource::Stop() {
  // Negative means nothing plays, whatever the clock says.
  endsAt_ = -1;
  if (AudioOut* out = gameObject().runtime().services().audio) {
    out->stop(voice_);
    for (AudioVoice v : oneShots_) out->stop(v);
  }
  voice_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return endsAt_ >= 0 && gameObject().runtime().time().time < endsAt_; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // Once the sound is over there is nothing to pass a volume on to; the
  // next sound starts at the volume of its time.
  if (!isPlaying()) return setUpdating(false);
  // Compared with the last volume handed over, so the mixer is called only on a change.
  if (volume == playingVolume_) return;
  playingVolume_ = volume;
  if (AudioOut* out = gameObject().runtime().services().audio) {
    out->setVolume(voice_, volume);
    for (AudioVoice v : oneShots_) out->setVolume(v, volume);
  }
}

void AudioSource::OnDisable() { Stop(); }

// --- registration ------------------------------------------------------------------

void registerAudioComponents(ComponentRegistry& r) { r.add<AudioSource>(); }

}  // namespace ps
