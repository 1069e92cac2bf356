#include "match/level_unlock.h"

#include <string>

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/physics2d/components.h"
#include "platform/ui/ui.h"

namespace ps {

void LevelUnlock::describe(Fields<LevelUnlock>& f) {
  f.doc("A level button of the level list: open once the level before it is won; D deletes all saved data.");
  f.field("previousLevel", &LevelUnlock::previousLevel, "The level whose win opens this button (its level minus 1).");
  f.field("locked", &LevelUnlock::locked, "Picture of the pin image while locked.");
  f.field("unlockedHolder", &LevelUnlock::unlockedHolder, "Picture of the pin image while open.");
  f.field("lvl1", &LevelUnlock::lvl1, "Always open (the first level's button).");
}

void LevelUnlock::Update() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  GameObject* first = self.child(0);
  if (!first) return;
  pinImage = first->GetComponent<Image>();
  button = self.GetComponent<Button>();
  text = self.GetComponentInChildren<Text>();
  Rigidbody2D* body = first->GetComponent<Rigidbody2D>();
  if (!pinImage || !body || !button || !text) return;
  // The number rides on the pin image, wherever that goes.
  auto* label = text->gameObject().GetComponent<RectTransform>();
  if (auto* holder = first->GetComponent<RectTransform>(); label && holder) label->setParentKeepingPlace(*holder);

  Preferences* prefs = rt.services().prefs;
  const bool open = lvl1 || (prefs && prefs->GetInt(levelKey(previousLevel)) == 1);
  pinImage->sprite = open ? unlockedHolder : locked;
  const BodyType2D bodyType = open ? BodyType2D::Dynamic : BodyType2D::Static;
  if (body->getBodyType() != bodyType) body->setBodyType(bodyType);
  text->setEnabled(open);
  if (open) text->text = std::to_string(previousLevel + 1);
  button->interactable = open;

  // Every button sees the key; wiping twice in a frame is the same as once.
  // This frame keeps the look just set; the next one shows the wiped store.
  if (prefs && rt.input().GetKeyDown(Key::D)) prefs->DeleteAll();
}

}  // namespace ps
