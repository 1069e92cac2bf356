/*
 * Keeps one Rewards reference per runtime, in a slot that the runtime owns, and exposes the ad id
 * as a described field.
 */
#include "services/rewards.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

Ref<Rewards>& Rewards::_reward(Runtime& rt) {
  struct Kept {
    Ref<Rewards> value;
  };
  return rt.owned<Kept>().value;
}

void Rewards::describe(Fields<Rewards>& f) {
  f.doc("Holds the id of a rewarded ad.");
  f.field("adID", &Rewards::adID, "Id of the rewarded ad.");
}

}  // namespace ps
