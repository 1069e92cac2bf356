#pragma once
#include "core/vec.h"

namespace ps {

// Named values of the box-throw mode. The mode's code spells what it uses
// where it means it; these are kept for scene tools and later levels.
struct Constants {
  static constexpr const char* GameControllerTag = "GameController";
  static constexpr const char* EndTag = "End";
  static constexpr const char* ColorTag = "Color";
  static constexpr float RestartWaitTime = 0.75f;
  // Where a ball waits out of sight; set up once, before first use.
  inline static const Vec3 DefaultPlayerPosition{100, 100, 0};
  static constexpr float DefaultTrailTime = 0.75f;
  static constexpr float MoveDelay = 0.01f;
  static constexpr const char* LevelText = "Level ";
};

}  // namespace ps
