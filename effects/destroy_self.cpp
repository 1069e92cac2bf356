/*
 * Asks the runtime once, at start, for a delayed removal, so no countdown is kept here; liftime is
 * read only then.
 */
#include "effects/destroy_self.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void DestroySelf::describe(Fields<DestroySelf>& f) {
  f.doc("Removes its object liftime seconds after it starts.");
  f.field("liftime", &DestroySelf::liftime, "Seconds from start to removal; 0: at the end of the first frame.");
}

void DestroySelf::Start() { gameObject().runtime().Destroy(&gameObject(), liftime); }

}  // namespace ps
