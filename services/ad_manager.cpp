#include "services/ad_manager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/http_client.h"

namespace ps {

Ref<AdManager>& AdManager::Instance(Runtime& rt) {
  struct InCharge {
    Ref<AdManager> value;
  };
  return rt.owned<InCharge>().value;
}

std::shared_ptr<SafeModeData> readSafeModeData(std::string_view text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return nullptr;
  auto record = std::make_shared<SafeModeData>();
  if (auto r = doc.find("r"); r != doc.end() && r->is_boolean()) record->r = r->get<bool>();
  return record;
}

void AdManager::describe(Fields<AdManager>& f) {
  f.doc("Requests ads from the Android activity and holds the remote safe-mode switch; survives scene loads.");
  f.field("needSafeMode", &AdManager::needSafeMode, "Fetch the safe-mode document at creation.");
  f.field("safeModeURL", &AdManager::safeModeURL, "Address of the safe-mode document.");
  f.method("ShowAD", &AdManager::ShowAD);
  f.method("showRewardedVideo", &AdManager::showRewardedVideo);
}

void AdManager::Awake() {
  Runtime& rt = gameObject().runtime();
  if (AdManager* first = Instance(rt).get(); first && first != this) {
    rt.Destroy(&gameObject());
    return;
  }
  Instance(rt) = this;
  rt.DontDestroyOnLoad(gameObject());
  if (needSafeMode) StartCoroutine(LoadSafeMode());
}

Routine AdManager::LoadSafeMode() {
  Runtime& rt = gameObject().runtime();
  HttpClient* http = rt.services().http;
  if (!http) {
    rt.log().error("Error: no HTTP client");
    co_return;
  }
  // Held by this frame only, so the request goes with the sequence however it ends.
  const std::shared_ptr<HttpRequest> request = http->get(safeModeURL);
  co_await WaitUntilDone{*request};
  const HttpResult& result = request->result();
  if (!result.success) {
    rt.log().error("Error: " + result.error);
    co_return;
  }
  // A body that is not UTF-8 is no more a document than one that is not JSON.
  const std::optional<std::string> text = decodeUtf8(result.body);
  safeModeData = text ? readSafeModeData(*text) : nullptr;
}

void AdManager::ShowAD() { callActivity("showInterisitial", {}); }

void AdManager::ShowVideo(std::function<void()> callBack, const std::string& index) {
  RewardCallBack = std::move(callBack);
  callActivity("showRewardedVideo", {index});
}

void AdManager::showRewardedVideo(const std::string&) {
  // A copy, so that a callback which asks for the next video (and so replaces
  // RewardCallBack) does not destroy itself while it runs.
  const std::function<void()> callBack = RewardCallBack;
  if (callBack) callBack();
}

void AdManager::callActivity(const std::string& method, const JavaArgs& args) {
  AndroidBridge* bridge = gameObject().runtime().services().android;
  if (!bridge) throw BridgeError("no Android activity");
  JavaRef player = bridge->findClass(kPlayerClass);
  JavaRef activity = bridge->getStaticObject(player, "currentActivity");
  bridge->call(activity, method, args);
  // The activity, then the player class, are released here as they go out
  // of scope, and so also when a step above throws.
}

}  // namespace ps
