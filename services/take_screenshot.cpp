/*
 * Takes a numbered screenshot on a key press, with a single instance kept across scene loads.
 * Creation settles which copy is in charge, the start step makes that one persistent, and the
 * frame update builds the file name from the screen size and the stored number, requests the
 * capture and then raises the number.
 */
#include "services/take_screenshot.h"

#include <array>
#include <utility>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/render/screen_capture.h"
#include "platform/system/system.h"

namespace ps {

// Text names for the keys listed here, for the described field of type Key. The array size must
// match the list: a larger size would leave entries with a null name, a smaller one does not
// compile.
template <>
struct EnumNames<Key> {
  static constexpr std::array<std::pair<Key, const char*>, 9> names{{{Key::Escape, "Escape"},
                                                                     {Key::D, "D"},
                                                                     {Key::G, "G"},
                                                                     {Key::Space, "Space"},
                                                                     {Key::Return, "Return"},
                                                                     {Key::Left, "Left"},
                                                                     {Key::Right, "Right"},
                                                                     {Key::Up, "Up"},
                                                                     {Key::Down, "Down"}}};
};

Ref<takeScreenShot>& takeScreenShot::Instance(Runtime& rt) {
  struct InCharge {
    Ref<takeScreenShot> value;
  };
  // The slot's type is local to this function, so it is distinct from the AdManager type of the
  // same name.
  return rt.owned<InCharge>().value;
}

void takeScreenShot::describe(Fields<takeScreenShot>& f) {
  f.doc("Saves a numbered screenshot when its key goes down; survives scene loads, the first copy only.");
  f.field("key", &takeScreenShot::key, "The key that takes a screenshot.");
}

void takeScreenShot::Awake() {
  // Each load of the scene that holds it brings one more: only the first stays.
  Runtime& rt = gameObject().runtime();
  if (takeScreenShot* first = Instance(rt).get(); first && first != this) {
    rt.Destroy(&gameObject());
    // Destruction waits for the end of the frame; disabling the copy at once keeps it from
    // answering a key press until then.
    setEnabled(false);
    return;
  }
  // Also reached when an earlier instance has been destroyed, since its reference then reads as
  // null.
  Instance(rt) = this;
}

void takeScreenShot::Start() { gameObject().runtime().DontDestroyOnLoad(gameObject()); }

void takeScreenShot::Update() {
  Runtime& rt = gameObject().runtime();
  if (!rt.input().GetKeyDown(key)) return;
  resolution = std::to_string(rt.screenWidth()) + "X" + std::to_string(rt.screenHeight());
  Preferences* prefs = rt.services().prefs;
  // Without preferences there is no running number to name the file by, so no picture is taken.
  if (!prefs) return;
  // A number not stored yet counts as 0: the first file ends in "-0.png" and leaves 1 for the
  // next.
  const std::string name = System::productName() + std::string("_ScreenShot-") + resolution + "-" +
                           std::to_string(prefs->GetInt(kScreenshotNumberKey, 0)) + ".png";
  if (ScreenCapture* capture = rt.services().capture) capture->CaptureScreenshot(name);
  // Counted whether or not the picture is written.
  prefs->SetInt(kScreenshotNumberKey, prefs->GetInt(kScreenshotNumberKey, 0) + 1);
}

}  // namespace ps
