#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class Image;
class Preferences;
class Text;

// The main menu's settings: music and sound volumes in steps, saved in the
// preferences store ("MusicVolume", "SoundVolume", in percent), and the
// language ("Language"). The panel shows what is saved, every frame, so it
// never disagrees with the store; the language row's label names the
// language spoken, in its own words, through the text tables.
class SettingsPanel : public Behaviour {
 public:
  static constexpr const char* kName = "SettingsPanel";
  static void describe(Fields<SettingsPanel>& f);

  Ref<GameObject> panel;              // inactive until opened
  std::vector<Ref<Image>> musicSteps;  // lit from the first up to the volume
  std::vector<Ref<Image>> soundSteps;
  Ref<Text> musicValue;  // the volume in percent
  Ref<Text> soundValue;
  Color litColor = Color::white();
  Color unlitColor{1, 1, 1, 0.3f};
  int step = 10;  // percent per press

  void Update() override;

  void Open();
  void Close();
  void MusicUp();
  void MusicDown();
  void SoundUp();
  void SoundDown();
  // The next language of Texts::kLanguages, saved and spoken at once.
  void NextLanguage();

 private:
  void change(const char* key, int (*saved)(const Preferences*), int by);
  void show(const std::vector<Ref<Image>>& steps, Text* value, int percent) const;
};

// The language to speak: the one saved under "Language", else the one of
// `locale` (the system's; English for none).
std::string chosenLanguage(const Preferences* prefs, std::string_view locale);

}  // namespace ps
