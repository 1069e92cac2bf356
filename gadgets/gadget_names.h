#pragma once

namespace ps {

// Animation states that the gadgets ask for by name; the gadgets' templates
// and the levels name them again in their Animator data.
namespace anim_state {
// A platform's (or any scenery's) travel, started late or by a push switch.
inline constexpr const char* kMovingPlatform = "MovingPlatform";
// A cannon's barrel turning to fire to the right, or to the left.
inline constexpr const char* kCannonDown2Up = "CannonDown2Up";
inline constexpr const char* kCannonUp2Down = "CannonUp2Down";
}  // namespace anim_state

}  // namespace ps
