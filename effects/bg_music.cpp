#include "effects/bg_music.h"

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void BGMusic::describe(Fields<BGMusic>& f) {
  f.doc("Music that survives scene loads: at start the second object tagged \"BGMusic\" goes, then this one is kept.");
}

void BGMusic::Start() {
  Runtime& rt = gameObject().runtime();
  const std::vector<GameObject*> copies = rt.FindGameObjectsWithTag(tag::kBGMusic);
  if (copies.size() >= 2) {
    // The look-up lists the objects kept from earlier scenes first, so the
    // second is the newcomer and the music plays on. It is switched off at
    // once, not only at the end of the frame: a later copy's start in this
    // frame must not find it (it would go in that copy's place, and that
    // copy would survive), and it must not play its start of the music over
    // the one that goes on.
    GameObject* copy = copies[1];
    copy->SetActive(false);
    rt.Destroy(copy);
  }
  rt.DontDestroyOnLoad(gameObject());
}

}  // namespace ps
