/*
 * Reads and writes integers in the runtime's preferences store, which may be absent, and caches a
 * displayed value by store generation.
 */
#include "boxmode/box_prefs.h"

#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"

namespace ps::boxmode {

int readPref(Runtime& rt, const std::string& key) {
  Preferences* prefs = rt.services().prefs;
  return prefs ? prefs->GetInt(key) : 0;
}

void writePref(Runtime& rt, const std::string& key, int value) {
  if (Preferences* prefs = rt.services().prefs) prefs->SetInt(key, value);
}

int ShownPref::read(Runtime& rt) {
  Preferences* prefs = rt.services().prefs;
  const uint64_t g = prefs ? prefs->generation() : 0;
  // A store that disappears gives generation 0, which also counts as a change and resets the
  // value.
  if (g != seen_) {
    value_ = prefs ? prefs->GetInt(key_) : 0;
    seen_ = g;
  }
  return value_;
}

}  // namespace ps::boxmode
