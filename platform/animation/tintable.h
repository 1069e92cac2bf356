#pragma once
#include "core/color.h"

namespace ps {

// A part whose colour an animation may drive ("color" and "alpha" tracks).
// A component (a sprite, the user-interface pictures and labels) joins in by
// also deriving from this. A part that only fades, such as a group fader,
// overrides alpha()/setAlpha() and keeps its tint() white.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color c) = 0;
  virtual float alpha() const { return tint().a; }
  virtual void setAlpha(float a) {
    Color c = tint();
    c.a = a;
    setTint(c);
  }
};

}  // namespace ps
