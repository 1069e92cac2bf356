#pragma once
// What a share tells the player on screen: a short line ("Saved to ...",
// "Could not share: ...") on a canvas of its own, above everything else,
// for a few seconds of real time. It takes no presses, so nothing under it
// stops working while it shows.
#include <filesystem>
#include <string>

#include "core/object.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Runtime;
class System;
class Text;

class ShareNotice : public Behaviour {
 public:
  static constexpr const char* kName = "ShareNotice";
  static void describe(Fields<ShareNotice>& f);
  static constexpr float kSeconds = 2.5f;
  static constexpr int kSortingOrder = 1000;

  // Shows `text` in the active scene: on the notice already showing (its
  // time starts again) or on a new one. It goes with the scene.
  static ShareNotice& show(Runtime& rt, const std::string& text);

  const std::string& text() const;
  // Counts real time, so a paused game still sees the notice go.
  void Update() override;

 private:
  Ref<Text> label_;
  float left_ = kSeconds;
};

// The desktop stand-in for Android's share sheet (see shareToFolder): the
// picture and text go into `folder`, and a notice says what became of them.
DesktopAndroidBridge::ShareSheet desktopShareSheet(Runtime& rt, System& system, std::filesystem::path folder);

}  // namespace ps
