#pragma once
#include <string>

#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/input.h"

namespace ps {

template <class T>
class Fields;
class Runtime;

// The key "number" of the preferences: the running number of the next
// screenshot.
inline constexpr const char* kScreenshotNumberKey = "number";

// Saves a numbered picture of the screen each time `key` goes down, named
// from the product name, the screen size in pixels and the running number:
// "PinSling_ScreenShot-1080X1920-4.png". Put in
// an early scene, it survives every scene load. The first one made serves
// the whole run: a copy that a later load of its scene brings removes itself
// at creation, so that one press takes one picture.
class takeScreenShot : public Behaviour {
 public:
  static constexpr const char* kName = "takeScreenShot";
  static void describe(Fields<takeScreenShot>& f);

  // The instance in charge of the runtime; null when there is none, also once
  // it is gone.
  static Ref<takeScreenShot>& Instance(Runtime& rt);

  Key key = Key::G;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::string resolution;
};

}  // namespace ps
