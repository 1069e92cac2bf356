/*
 * Builds and times the on-screen line about a share. A request reuses the notice already showing
 * or builds a canvas, panel and text for a new one, then sets the text and restarts the countdown;
 * the frame update runs that down and destroys the root object. The desktop share sheet is a
 * callback that saves to a folder and reports the outcome through the same request.
 */
#include "services/share_notice.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/system/share_folder.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace ps {

void ShareNotice::describe(Fields<ShareNotice>& f) {
  f.doc("A line that says what became of a share, shown for a few seconds above everything; made by the share.");
}

ShareNotice& ShareNotice::show(Runtime& rt, const std::string& text) {
  ShareNotice* notice = rt.FindObjectOfType<ShareNotice>();
  // Destruction has already been asked for once the time is used up, so text put on that notice
  // would vanish with it.
  if (notice && notice->left_ <= 0.f) notice = nullptr;  // going at the end of this frame
  if (!notice) {
    GameObject& root = rt.createObject("ShareNotice");
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject& panel = rt.createObject("Panel", &root);
    auto* rect = panel.AddComponent<RectTransform>();
    // Anchor and pivot share the bottom middle, so the panel spans heights 160 to 380 (160 + 220).
    rect->anchorMin = rect->anchorMax = {0.5f, 0.f};
    rect->pivot = {0.5f, 0.f};
    rect->anchoredPosition = {0, 160};
    rect->sizeDelta = {960, 220};
    auto* backdrop = panel.AddComponent<Image>();
    backdrop->color = {0, 0, 0, 0.75f};
    backdrop->raycastTarget = false;
    GameObject& line = rt.createObject("Text", &panel);
    auto* lineRect = line.AddComponent<RectTransform>();
    // With stretched anchors the size is relative to the panel: 960 - 60 = 900 wide and 220 - 40 =
    // 180 high.
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 1};
    lineRect->sizeDelta = {-60, -40};
    auto* label = line.AddComponent<Text>();
    label->fontSize = 44;
    label->raycastTarget = false;
    notice = root.AddComponent<ShareNotice>();
    notice->label_ = label;
  }
  if (Text* label = notice->label_.get()) label->text = text;
  notice->left_ = kSeconds;
  return *notice;
}

const std::string& ShareNotice::text() const {
  // Static, so that the returned reference stays valid when the label is gone.
  static const std::string none;
  const Text* label = label_.get();
  return label ? label->text : none;
}

void ShareNotice::Update() {
  left_ -= gameObject().runtime().time().unscaledDeltaTime;
  if (left_ <= 0.f) gameObject().runtime().Destroy(&gameObject());
}

DesktopAndroidBridge::ShareSheet desktopShareSheet(Runtime& rt, System& system, std::filesystem::path folder) {
  // The runtime and system are captured by reference and must outlive the callback; the folder is
  // its own copy.
  return [&rt, &system, folder = std::move(folder)](const std::string& picture, const std::string& text) {
    ShareNotice::show(rt, shareToFolder(picture, text, folder, system, rt.log()).notice);
  };
}

}  // namespace ps
