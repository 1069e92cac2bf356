#pragma once
#include <string>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Image;

// A short fade between scenes: a full-screen overlay clears when the scene
// starts, and a scene load asked for later waits until it has covered the
// screen again. While it darkens it takes every press, so nothing under it
// reacts to a tap meant for the scene that is going, and it takes the keys
// too (the Back key would ask for another scene); while it clears it takes
// none, so the new scene answers at once. A load whose file is then refused
// leaves the scene as it was: the overlay clears again over it. In a window,
// where pictures are decoded ahead and labels made a few a frame as a scene
// starts (see Renderer::picturesPending), the overlay waits to clear until
// they are all ready, for at most kMostHeld seconds, so what shows through
// is the whole scene.
class SceneFade : public Behaviour {
 public:
  static constexpr const char* kName = "SceneFade";
  static void describe(Fields<SceneFade>& f);

  Ref<Image> overlay;       // covers the screen, drawn over everything; its alpha is the fade
  float fadeInTime = 0.3f;  // seconds of unscaled time, so a paused game still fades
  float fadeOutTime = 0.2f;
  static constexpr float kMostHeld = 1.f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // True while a requested scene load waits for the overlay.
  bool fadingOut() const { return phase_ == Phase::Out; }

 private:
  struct Gate;
  enum class Phase { In, Clear, Out };
  bool letSceneGo();
  void clearAgain();
  void show(float alpha);

  bool picturesPending() const;

  Phase phase_ = Phase::In;
  float alpha_ = 1.f;
  float held_ = 0.f;  // seconds the fade-in has waited for pictures
};

}  // namespace ps
