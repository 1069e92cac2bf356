#pragma once

namespace ps {

// On the box of each level: textured by level when it starts, closed with a
// green light, a burst and a smile once the level is won, opened again with
// a red light and the idle face when play resumes. The completion banner
// tells it when, through two flags shared by every box.
class BoxScript {
 public:
  // Raised by the banner; each is taken by the first box that sees it with
  // the matching state. They outlive the scene.
  inline static bool isBoxCloseReady = false;
  inline static bool isBoxOpenReady = false;
};

}  // namespace ps
