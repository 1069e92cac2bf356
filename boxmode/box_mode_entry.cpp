/*
 * Registers one handler by name and, when it runs, asks the runtime for the menu scene; the entry
 * keeps no state of its own.
 */
#include "boxmode/box_mode_entry.h"

#include "boxmode/box_names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void BoxModeEntry::describe(Fields<BoxModeEntry>& f) {
  f.doc("Opens the box-throw mode's menu; called by a button of the pin game's main menu.");
  f.method("OpenBoxMode", &BoxModeEntry::OpenBoxMode);
}

void BoxModeEntry::OpenBoxMode() { gameObject().runtime().LoadScene(boxmode::scene::kMenu); }

}  // namespace ps
