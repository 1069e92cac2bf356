/*
 * Runs a settings panel that keeps no copy of the volumes: a press writes the new value to the
 * preferences, and while the panel is active Update reads both volumes back each frame and
 * repaints them. A language press saves the choice and also switches the texts at once.
 * chosenLanguage turns the saved number back into a language, with the locale as fallback.
 */
#include "match/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/audio_settings.h"
#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"

namespace ps {

void SettingsPanel::describe(Fields<SettingsPanel>& f) {
  f.doc("Settings panel: music and sound volumes in steps, saved as \"MusicVolume\" and \"SoundVolume\", "
        "and the language, saved as \"Language\".");
  f.field("panel", &SettingsPanel::panel, "The panel, inactive until opened.");
  f.field("musicSteps", &SettingsPanel::musicSteps, "Pips of the music volume, lit from the first up to it.");
  f.field("soundSteps", &SettingsPanel::soundSteps, "Pips of the sound volume.");
  f.field("musicValue", &SettingsPanel::musicValue, "Shows the music volume in percent.");
  f.field("soundValue", &SettingsPanel::soundValue, "Shows the sound volume in percent.");
  f.field("litColor", &SettingsPanel::litColor, "Colour of a lit pip.");
  f.field("unlitColor", &SettingsPanel::unlitColor, "Colour of an unlit pip.");
  f.field("step", &SettingsPanel::step, "Percent a press adds or takes away.");
  f.method("Open", &SettingsPanel::Open);
  f.method("Close", &SettingsPanel::Close);
  f.method("MusicUp", &SettingsPanel::MusicUp);
  f.method("MusicDown", &SettingsPanel::MusicDown);
  f.method("SoundUp", &SettingsPanel::SoundUp);
  f.method("SoundDown", &SettingsPanel::SoundDown);
  f.method("NextLanguage", &SettingsPanel::NextLanguage);
}

void SettingsPanel::Update() {
  Runtime& rt = gameObject().runtime();
  GameObject* card = panel.get();
  if (!card || !card->activeSelf()) return;
  // Only an active panel gets this far, so Escape is left alone while it is closed; closing skips
  // the repaint.
  if (rt.input().GetKeyDown(Key::Escape)) return Close();
  const Preferences* prefs = rt.services().prefs;
  show(musicSteps, musicValue.get(), savedMusicVolume(prefs));
  show(soundSteps, soundValue.get(), savedSoundVolume(prefs));
}

// Rounds to the nearest pip, halves upward: with ten pips, 75 percent gives 7.5, so 8 light up,
// indices 0 to 7. An empty pip still counts towards the total, and either the pips or the text may
// be missing.
void SettingsPanel::show(const std::vector<Ref<Image>>& steps, Text* value, int percent) const {
  const std::size_t lit = static_cast<std::size_t>(std::lround(percent / 100.0 * static_cast<double>(steps.size())));
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (Image* pip = steps[i].get()) pip->color = i < lit ? litColor : unlitColor;
  if (value) value->text = std::to_string(percent) + "%";
}

void SettingsPanel::Open() {
  if (GameObject* card = panel.get()) card->SetActive(true);
}

void SettingsPanel::Close() {
  if (GameObject* card = panel.get()) card->SetActive(false);
}

// Key and reader must name the same volume, because change reads through one and writes under the
// other.
void SettingsPanel::MusicUp() { change(pref_key::kMusicVolume, savedMusicVolume, step); }
void SettingsPanel::MusicDown() { change(pref_key::kMusicVolume, savedMusicVolume, -step); }
void SettingsPanel::SoundUp() { change(pref_key::kSoundVolume, savedSoundVolume, step); }
void SettingsPanel::SoundDown() { change(pref_key::kSoundVolume, savedSoundVolume, -step); }

void SettingsPanel::NextLanguage() {
  Runtime& rt = gameObject().runtime();
  Preferences* prefs = rt.services().prefs;
  if (!prefs) return;
  Texts& texts = Texts::of(rt);
  const auto& all = Texts::kLanguages;
  const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), texts.language()) - all.begin());
  // The remainder wraps the last language round to the first.
  const std::size_t next = (at + 1) % all.size();
  // Saved as place plus 1, since chosenLanguage takes 0 as no choice: moving from index 0 to 1
  // stores 2.
  prefs->SetInt(pref_key::kLanguage, static_cast<int>(next) + 1);
  texts.use(all[next]);
}

std::string chosenLanguage(const Preferences* prefs, std::string_view locale) {
  const int saved = prefs ? prefs->GetInt(pref_key::kLanguage) : 0;
  // The range check comes before the indexing, so a number beyond the list falls through to the
  // locale.
  if (saved >= 1 && saved <= static_cast<int>(Texts::kLanguages.size()))
    return Texts::kLanguages[static_cast<std::size_t>(saved - 1)];
  return Texts::languageOfLocale(locale);
}

// Without a store a press does nothing. The clamp drops the excess: with a step of 10, 95 goes up
// to 100, and the next press down gives 90.
void SettingsPanel::change(const char* key, int (*saved)(const Preferences*), int by) {
  Preferences* prefs = gameObject().runtime().services().prefs;
  if (!prefs) return;
  prefs->SetInt(key, std::clamp(saved(prefs) + by, 0, 100));
}

}  // namespace ps
