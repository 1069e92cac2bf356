/*
 * Reads the clip's length once at start and schedules the removal that long after; with no source
 * or no clip nothing is scheduled.
 */
#include "effects/sound_auto_delete.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void SoundAutoDelete::describe(Fields<SoundAutoDelete>& f) {
  f.doc("Removes its object when the clip of its AudioSource has had time to play; without a clip it stays.");
  // Start passes this same string to Invoke, so a rename must change both.
  f.method("DestroySelf", &SoundAutoDelete::DestroySelf);
}

void SoundAutoDelete::Start() {
  const AudioSource* source = gameObject().GetComponent<AudioSource>();
  if (!source || !source->clip) return;
  soundClipLength = source->clip.length();
  Invoke("DestroySelf", soundClipLength);
}

void SoundAutoDelete::DestroySelf() { gameObject().runtime().Destroy(&gameObject()); }

}  // namespace ps
