#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/object.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Runtime;

// The publisher's static-resource web server (scheme and host). The safe-mode
// document lives under kSafeModePath there.
inline constexpr std::string_view kStaticServer = "https://static.pinsling.example";
inline constexpr std::string_view kSafeModePath = "/morvatelsksafemode/xiaomi/10000/s.json";

// The remote safe-mode document as a record.
struct SafeModeData {
  bool r = false;  // true: safe mode is on, marked objects hide themselves
};

// Reads the document's text: a JSON object whose member "r" holds true or
// false (anything else in "r", or no "r", reads as false; other members are
// ignored). Null when the text is empty or not a JSON object.
std::shared_ptr<SafeModeData> readSafeModeData(std::string_view text);

// The game's one link to the app's Android activity for advertisements, and
// the holder of the remote safe-mode switch. The first instance made lives
// for the whole run; later copies remove themselves at creation.
class AdManager : public Behaviour {
 public:
  static constexpr const char* kName = "AdManager";
  static void describe(Fields<AdManager>& f);

  // The instance in charge of the runtime. Reads as null when there is none,
  // also once it has been destroyed.
  static Ref<AdManager>& Instance(Runtime& rt);

  std::function<void()> RewardCallBack;       // kept after it ran: each answer runs it again
  std::shared_ptr<SafeModeData> safeModeData;  // null: not decided (yet)
  bool needSafeMode = false;
  std::string safeModeURL = std::string(kStaticServer) + std::string(kSafeModePath);

  void Awake() override;
  // Fetches the safe-mode document once; started only at creation.
  Routine LoadSafeMode();
  // Asks the activity for an interstitial. Throws BridgeError.
  void ShowAD();
  // Asks the activity for rewarded video `index`; `callBack` runs when the
  // activity reports it watched. Throws BridgeError (the callback is kept).
  void ShowVideo(std::function<void()> callBack, const std::string& index);
  // The activity's answer to a watched rewarded video; `index` is not used.
  void showRewardedVideo(const std::string& index);

 private:
  void callActivity(const std::string& method, const JavaArgs& args);
};

}  // namespace ps
