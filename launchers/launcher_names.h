#pragma once

namespace ps::launcher_scene {

// The scenes of the older launchers: a menu and one short level each.
inline constexpr const char* kMenu = "Launchers";
inline constexpr const char* kClassicSling = "ClassicSling";
inline constexpr const char* kSwipeKick = "SwipeKick";
inline constexpr const char* kDragThrow = "DragThrow";

}  // namespace ps::launcher_scene
