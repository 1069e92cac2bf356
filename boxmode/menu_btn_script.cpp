/*
 * Handles the menu's buttons and keeps the sound setting in the preferences store. The press count
 * is loaded from the store at start and each press writes its parity back, while the picture is
 * drawn from the stored value each frame, so the two meet only through the store. Play and Exit
 * hand over to the runtime.
 */
#include "boxmode/menu_btn_script.h"

#include "boxmode/box_names.h"
#include "boxmode/box_prefs.h"
#include "boxmode/quit_game.h"
#include "boxmode/store_links.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace ps {

using namespace boxmode;

void MenuBtnScript::describe(Fields<MenuBtnScript>& f) {
  f.doc("Box-throw menu: Play, the sound switch with its picture, More (the store page), Exit; Back quits.");
  f.field("SoundBtnImg", &MenuBtnScript::SoundBtnImg, "The sound button's picture.");
  f.field("soundOn", &MenuBtnScript::soundOn, "Picture of the sound button while sound is on.");
  f.field("SoundOff", &MenuBtnScript::SoundOff, "Picture of the sound button while sound is off.");
  f.field("StoreAccounts", &MenuBtnScript::StoreAccounts, "The app store the build is made for: whose page More opens.");
  f.method("onPlayClick", &MenuBtnScript::onPlayClick);
  f.method("onSoundClick", &MenuBtnScript::onSoundClick);
  f.method("onMoreClick", &MenuBtnScript::onMoreClick);
  f.method("onExitClick", &MenuBtnScript::onExitClick);
}

// Starting from the stored value makes the first press switch away from the setting in force.
void MenuBtnScript::Start() { soundHitCount = readPref(gameObject().runtime(), pref_key::kSoundStatus); }

void MenuBtnScript::Update() {
  Runtime& rt = gameObject().runtime();
  // Without a store the value reads 0, so the picture stays at sound on.
  if (SoundBtnImg) SoundBtnImg->sprite = readPref(rt, pref_key::kSoundStatus) != 0 ? SoundOff : soundOn;
  if (rt.input().GetKey(Key::Escape)) quitGame(rt);
}

void MenuBtnScript::onPlayClick() {
  Runtime& rt = gameObject().runtime();
  if (readPref(rt, pref_key::kIsFirstTime) != 0) {
    rt.LoadScene(scene::kGame);
    return;
  }
  // Written before the help screen loads, so the next Play goes straight to the game even if the
  // player leaves help early.
  writePref(rt, pref_key::kIsFirstTime, 1);
  rt.LoadScene(scene::kHelp);
}

void MenuBtnScript::onSoundClick() {
  // The parity of the presses since start, not the stored value, decides:
  // from a stored 1 the first press turns sound on.
  // A stored value is not checked, so the count wraps round rather than
  // overflow; the parity goes on alternating either way.
  soundHitCount = static_cast<int>(static_cast<unsigned>(soundHitCount) + 1u);
  // From a stored 0 the first press counts 1 and stores 1, off; the second counts 2 and stores 0,
  // on. Testing against 0 also covers negative counts, where -3 % 2 is -1.
  writePref(gameObject().runtime(), pref_key::kSoundStatus, soundHitCount % 2 != 0 ? 1 : 0);
}

const char* MenuBtnScript::storeLink(Stores store) {
  switch (store) {
    case Stores::Google: return store_links::kGoogle;
    case Stores::Amazon: return store_links::kAmazon;
    case Stores::Samsung: return store_links::kSamsung;
    case Stores::Yandex: return store_links::kYandex;
  }
  // Reached when the field holds a number outside the enum; onMoreClick then opens nothing.
  return nullptr;
}

void MenuBtnScript::onMoreClick() {
  const char* link = storeLink(StoreAccounts);
  if (!link) return;
  if (System* system = gameObject().runtime().services().system) system->openURL(link);
}

void MenuBtnScript::onExitClick() { quitGame(gameObject().runtime()); }

}  // namespace ps
