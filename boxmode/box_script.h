#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace ps {

template <class T>
class Fields;
class Light;
class ParticleSystem;
class Runtime;

// On the box of each level: textured by level when it starts, closed with a
// green light, a burst and a smile once the level is won, opened again with
// a red light and the idle face when play resumes. The completion banner
// tells it when, through two flags shared by every box. Its children: 1 the
// body, 2 and 3 the caps (each with a MeshRenderer); its own object carries
// the animator (CloseTrigger, OpenTrigger).
class BoxScript : public Behaviour {
 public:
  static constexpr const char* kName = "BoxScript";
  static void describe(Fields<BoxScript>& f);

  Ref<Light> signalLight;
  Ref<ParticleSystem> blastPart;
  Ref<GameObject> smileFace;
  Ref<GameObject> cryingFace;  // only ever hidden
  Ref<GameObject> idleFace;

  // Raised by the banner; each is taken by the first box that sees it with
  // the matching state. They outlive the scene (they are the runtime's).
  static bool& isBoxCloseReady(Runtime& rt);
  static bool& isBoxOpenReady(Runtime& rt);

  void Start() override;
  void Update() override;

 private:
  void closingShow();
  void openingShow();
};

}  // namespace ps
