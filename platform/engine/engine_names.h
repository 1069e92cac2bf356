#pragma once

namespace ps {

// Names and numbers that the engine itself gives a meaning to, and that scene
// data and game code use to reach that meaning.

// The tag of an object whose tag the scene data leaves unset.
inline constexpr const char* kUntaggedTag = "Untagged";
// The camera that draws the world and turns screen points into world points:
// the first active one with this tag (see Runtime::mainCamera).
inline constexpr const char* kMainCameraTag = "MainCamera";

// A new object's layer.
inline constexpr int kDefaultLayer = 0;
// Pointer picking passes over colliders on this layer: an object moved onto
// it can no longer be pressed or dragged.
inline constexpr int kIgnorePointerLayer = 2;

}  // namespace ps
