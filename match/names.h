#pragma once
#include <string>

namespace ps {

// The pin game's names that the code shares with its scene data and its saved
// progress. Each is spelled here only; the scene files spell them again, and
// docs/preferences-format.md lists the keys.

namespace tag {
inline constexpr const char* kGameManager = "GameManager";    // the referee's object
inline constexpr const char* kButtonCanvas = "ButtonCanvas";  // the level HUD's object
inline constexpr const char* kPlayer = "Player";              // the ball
// Zones and gadgets that end the ball's flight.
inline constexpr const char* kLaser = "Laser";
inline constexpr const char* kOutside = "Outside";
inline constexpr const char* kMagnet = "Magnet";
// A bubble, which the level border lets drift out and back.
inline constexpr const char* kBubble = "Bubble";
// The music that survives scene loads; a scene that brings another copy
// loses it at its start.
inline constexpr const char* kBGMusic = "BGMusic";
}  // namespace tag

namespace object_name {
inline constexpr const char* kPatch = "Patch";  // the sling's pouch, whose trigger catches a free ball
inline constexpr const char* kDown = "Down";    // the zone below a level that knocks the pins falling into it
}  // namespace object_name

namespace scene {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelSelection = "LevelSelection";
}  // namespace scene

namespace pref_key {
// The balls left over by the last play that cleared its pins.
inline constexpr const char* kStars = "Stars";
// The level the player last left for the level list; 0 once the list has
// placed itself on its page.
inline constexpr const char* kLevelNumber = "LevelNumber";
// The settings panel's volumes, in percent (0 to 100); missing, the defaults
// below.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kSoundVolume = "SoundVolume";
// The language the player chose on the settings panel: 1 + its place in
// Texts::kLanguages (1 English, 2 中文); missing (or any other value), the
// system locale's.
inline constexpr const char* kLanguage = "Language";
inline constexpr int kDefaultMusicVolume = 80;
inline constexpr int kDefaultSoundVolume = 100;
}  // namespace pref_key

// The level information panel of a level's HUD: its animator's states and
// triggers.
namespace info_panel {
inline constexpr const char* kUpState = "UIInfoPanelUp";
inline constexpr const char* kDownState = "UIInfoPanelDown";
inline constexpr const char* kUpTrigger = "Up";
inline constexpr const char* kDownTrigger = "Down";
}  // namespace info_panel

namespace text_id {
// A numbered level's title, filled with the level's number.
inline constexpr const char* kLevelTitle = "hud.level";
}  // namespace text_id

inline constexpr int kLevelCount = 250;

// Level N's scene is named with the decimal text of N, and a win of it is
// kept under that same text, the level key.
inline std::string levelKey(int level) { return std::to_string(level); }
// The most stars a win of the level has lit, 1 to 3, under "BestStars" and
// the level key; missing until a win lights one.
inline std::string bestStarsKey(const std::string& levelKey) { return "BestStars" + levelKey; }
inline constexpr int kStarsPerLevel = 3;

// Level N stands at build index N + 2: the build list begins with the scenes
// before the levels.
inline constexpr int kBuildIndexOfLevelZero = 2;
constexpr int buildIndexOfLevel(int level) { return level + kBuildIndexOfLevelZero; }
constexpr int levelAtBuildIndex(int buildIndex) { return buildIndex - kBuildIndexOfLevelZero; }

}  // namespace ps
