/*
 * Turns two stored percentages into output levels for the music and sound categories. Both getters
 * share one clamping helper, and apply reads them again on each call without caching, so the
 * preferences remain the single source.
 */
#include "match/audio_settings.h"

#include <algorithm>

#include "match/names.h"
#include "platform/audio/audio_out.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"

namespace ps {
namespace {

int saved(const Preferences* prefs, const char* key, int defaultPercent) {
  // The clamp covers the default as well as the stored value: 130 becomes 100 and -5 becomes 0.
  // Null prefs give the default.
  return std::clamp(prefs ? prefs->GetInt(key, defaultPercent) : defaultPercent, 0, 100);
}

}  // namespace

int savedMusicVolume(const Preferences* prefs) {
  return saved(prefs, pref_key::kMusicVolume, pref_key::kDefaultMusicVolume);
}

int savedSoundVolume(const Preferences* prefs) {
  return saved(prefs, pref_key::kSoundVolume, pref_key::kDefaultSoundVolume);
}

void AudioSettings::describe(Fields<AudioSettings>& f) {
  f.doc("Applies the saved music and sound volumes (\"MusicVolume\", \"SoundVolume\") to the sound output.");
}

void AudioSettings::Start() { apply(); }
void AudioSettings::Update() { apply(); }

void AudioSettings::apply() {
  Runtime& rt = gameObject().runtime();
  AudioOut* out = rt.services().audio;
  if (!out) return;
  const Preferences* prefs = rt.services().prefs;
  // The output takes a fraction, so 75 percent is passed as 0.75.
  out->setCategoryVolume(SoundCategory::Music, static_cast<float>(savedMusicVolume(prefs)) / 100.f);
  out->setCategoryVolume(SoundCategory::Sound, static_cast<float>(savedSoundVolume(prefs)) / 100.f);
}

}  // namespace ps
