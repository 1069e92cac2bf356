/*
 * Checks the safe-mode record each frame and deactivates its own object once the switch is on.
 */
#include "services/safe_mode_button.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "services/ad_manager.h"

namespace ps {

void SafeModeButton::describe(Fields<SafeModeButton>& f) {
  f.doc("Hides its object when the remote safe-mode switch is on.");
}

void SafeModeButton::Update() {
  AdManager* ads = AdManager::Instance(gameObject().runtime()).get();
  // A missing manager or a record not yet fetched leaves the object showing.
  if (ads && ads->safeModeData && ads->safeModeData->r) gameObject().SetActive(false);
}

}  // namespace ps
