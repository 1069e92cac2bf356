#pragma once

namespace ps::boxmode {

// The box-throw mode's names that the code shares with its scene data and its
// saved progress. Each is spelled here only; the scene files spell them
// again, and docs/boxmode.md lists them.

namespace scene {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kHelp = "Help";
inline constexpr const char* kGame = "Game";
}  // namespace scene

namespace pref_key {
// 0: sound on, anything else off.
inline constexpr const char* kSoundStatus = "SoundStatus";
// 0 until Play is first pressed, so the first Play shows the help screen.
inline constexpr const char* kIsFirstTime = "IsFirstTime";
// The furthest level index reached during this visit of "Game".
inline constexpr const char* kLevelNos = "levelNos";
}  // namespace pref_key

namespace tag {
inline constexpr const char* kWinObj = "WinObj";      // inside the box: reaching it wins the level
inline constexpr const char* kMagicObj = "MagicObj";  // the entry of a magic portal
}  // namespace tag

namespace object_name {
// Every thrown ball; the push buttons sink only for it.
inline constexpr const char* kBall = "Ball";
// The two ends of a magic portal.
inline constexpr const char* kAbsorver = "Absorver";
inline constexpr const char* kReflector = "Reflector";
// The parts of a box whose touch plays the box's own sound, in the order tested.
inline constexpr const char* kBox = "Box";
inline constexpr const char* kCapRight = "CapRight";
inline constexpr const char* kCapLeft = "CapLeft";
}  // namespace object_name

// Animator triggers of the box, the banner, the scroll view and the objects
// that push buttons work.
namespace trigger {
inline constexpr const char* kOpen = "OpenTrigger";
inline constexpr const char* kClose = "CloseTrigger";
inline constexpr const char* kDown = "DownTrigger";
inline constexpr const char* kUp = "UpTrigger";
}  // namespace trigger

}  // namespace ps::boxmode
