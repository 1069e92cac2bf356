/*
 * Loads the level list scene when LevelSelection runs; describe registers that method by name, and
 * the class holds no state.
 */
#include "match/mm_canvas.h"

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void MMCanvas::describe(Fields<MMCanvas>& f) {
  f.doc("Main menu canvas: its button opens the level list.");
  f.method("LevelSelection", &MMCanvas::LevelSelection);
}

void MMCanvas::LevelSelection() { gameObject().runtime().LoadScene(scene::kLevelSelection); }

}  // namespace ps
