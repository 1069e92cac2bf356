#pragma once
#include "platform/engine/assets.h"

namespace ps {

// The box-throw levels change colour every ten levels; from level 61 on (and
// for numbers below 1) they fall outside every coloured band.
enum class ThemeBand { Blue, Green, Pink, Purple, Yellow, Black, Outside };

// The band of a 1-based level number: 1-10 blue, 11-20 green, 21-30 pink,
// 31-40 purple, 41-50 yellow, 51-60 black. Wide enough that a level index
// plus one cannot overflow on the way in.
ThemeBand themeBandOfLevelNumber(long long levelNumber);

// One texture per band. Outside is black for the background, the ball and the
// box body, but for the caps it is the body's black rather than the caps' own,
// so a theme names it separately.
struct BandTextures {
  const Sprite* blue;
  const Sprite* green;
  const Sprite* pink;
  const Sprite* purple;
  const Sprite* yellow;
  const Sprite* black;
  const Sprite* outside;

  const Sprite& of(ThemeBand band) const;
};

}  // namespace ps
