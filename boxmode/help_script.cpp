/*
 * Registers the Go handler by name and, when it runs, asks the runtime for the game scene; no
 * progress is written here.
 */
#include "boxmode/help_script.h"

#include "boxmode/box_names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void HelpScript::describe(Fields<HelpScript>& f) {
  f.doc("Box-throw help screen: its Go button loads the game.");
  f.method("onGoClick", &HelpScript::onGoClick);
}

void HelpScript::onGoClick() { gameObject().runtime().LoadScene(boxmode::scene::kGame); }

}  // namespace ps
