/*
 * Draws one clip at start, puts it on the object's audio source and plays it; without a source or
 * any clips it stays silent.
 */
#include "effects/random_sound.h"

#include "effects/random_pick.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void RandomSound::describe(Fields<RandomSound>& f) {
  f.doc("Plays one of fizz, picked at random at start, on the audio source of its object.");
  f.field("fizz", &RandomSound::fizz, "Candidate sounds; one becomes the audio source's clip and plays.");
}

void RandomSound::Start() {
  aS = gameObject().GetComponent<AudioSource>();
  AudioSource* source = aS.get();
  if (!source) return;
  const AudioClip* clip = pickAtRandom(gameObject().runtime().random(), fizz);
  if (!clip) return;
  // Set before Play, so that the source starts with the picked clip.
  source->clip = *clip;
  source->Play();
}

}  // namespace ps
