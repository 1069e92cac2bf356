#include "match/button_canvas.h"

#include "platform/field_codecs.h"
#include "platform/preferences.h"
#include "platform/runtime.h"

namespace ps {

void ButtonCanvas::describe(Fields<ButtonCanvas>& f) {
  f.doc("Level HUD: result panels and the free-ball prompt.");
  f.field("winPanel", &ButtonCanvas::winPanel, "Win panel, inactive until the level is won.");
  f.field("losePanel", &ButtonCanvas::losePanel, "Lose panel, inactive until the level is lost.");
  f.field("freeball", &ButtonCanvas::freeball, "Free-ball prompt, shown for 1.1 s after a free ball.");
  f.method("ShowPlayerInfo", &ButtonCanvas::ShowPlayerInfo);
  f.method("Win", &ButtonCanvas::Win);
  f.method("Fail", &ButtonCanvas::Fail);
}

// The information panel is driven by an animation controller; with none in
// the engine yet there is no panel to bring back.
void ButtonCanvas::ShowPlayerInfo() {}

Routine ButtonCanvas::ShowFreeBall() {
  if (!freeball) co_return;
  freeball->SetActive(true);
  co_await WaitForSeconds{1.1f};
  // A second free ball within the 1.1 s does not extend the first prompt.
  if (freeball) freeball->SetActive(false);
}

void ButtonCanvas::Win() {
  // The referee may ask more than once (a win after a loss); open once.
  if (!winPanel || winPanel->activeSelf()) return;
  winPanel->SetActive(true);
  Runtime& rt = gameObject().runtime();
  // The level key is the scene's name; the level list opens the next level
  // from it. A win with no star left still completes the level.
  if (Preferences* prefs = rt.services().prefs) prefs->SetInt(rt.activeSceneName(), 1);
}

void ButtonCanvas::Fail() {
  // Called every frame once the level is lost.
  if (!losePanel || losePanel->activeSelf()) return;
  losePanel->SetActive(true);
}

}  // namespace ps
