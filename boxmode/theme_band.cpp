/*
 * Maps a level number to a colour band, and a band to its texture: 20 is Green, 21 is Pink, and 0
 * or 61 is Outside.
 */
#include "boxmode/theme_band.h"

namespace ps {

ThemeBand themeBandOfLevelNumber(long long n) {
  // Inclusive at both ends, first band first.
  if (n >= 1 && n <= 10) return ThemeBand::Blue;
  if (n >= 11 && n <= 20) return ThemeBand::Green;
  if (n >= 21 && n <= 30) return ThemeBand::Pink;
  if (n >= 31 && n <= 40) return ThemeBand::Purple;
  if (n >= 41 && n <= 50) return ThemeBand::Yellow;
  if (n >= 51 && n <= 60) return ThemeBand::Black;
  return ThemeBand::Outside;
}

// Returns a reference to the caller's sprite, so the pointer for the requested band must be set
// and its sprite still alive.
const Sprite& BandTextures::of(ThemeBand band) const {
  switch (band) {
    case ThemeBand::Blue: return *blue;
    case ThemeBand::Green: return *green;
    case ThemeBand::Pink: return *pink;
    case ThemeBand::Purple: return *purple;
    case ThemeBand::Yellow: return *yellow;
    case ThemeBand::Black: return *black;
    case ThemeBand::Outside: break;
  }
  return *outside;
}

}  // namespace ps
