/*
 * Publishes the most recently started quote list through the runtime and hands out one random text
 * id per call.
 */
#include "boxmode/random_quots.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void RandomQuots::describe(Fields<RandomQuots>& f) {
  f.doc("The quotes of the box-throw completion banner; one is picked at random for each win.");
  f.field("quotsText", &RandomQuots::quotsText, "Text ids of the quotes (data/texts/).");
}

Ref<RandomQuots>& RandomQuots::instance(Runtime& rt) {
  struct Published {
    Ref<RandomQuots> value;
  };
  return rt.owned<Published>().value;
}

void RandomQuots::Start() { instance(gameObject().runtime()) = this; }

std::string RandomQuots::quotsStr() {
  if (quotsText.empty()) return {};
  // The empty list is dealt with first because it has no valid index. With three ids the call is
  // Range(0, 3) and the index has to be 0, 1 or 2, so the upper bound counts as excluded.
  const int i = gameObject().runtime().random().Range(0, static_cast<int>(quotsText.size()));
  return quotsText[static_cast<std::size_t>(i)];
}

}  // namespace ps
