/*
 * Carries calls to Java objects through owned handles, and supplies a desktop backend that records
 * calls instead of running Java. The shared methods check the receiver where there is one, pass
 * the work to a backend hook and wrap a returned handle with own, so that a JavaRef can give it
 * back through doRelease. The desktop backend keeps its objects in live_ under their handle ids
 * and its call record in calls_. Finished rewarded videos wait in answers_ until poll delivers
 * them.
 */
#include "platform/android/android_bridge.h"

#include "platform/engine/runtime.h"

namespace ps {

// --- handles and the calls every backend shares ---------------------------------

JavaRef& JavaRef::operator=(JavaRef&& o) noexcept {
  // Without this test, moving a reference onto itself would release the handle it should keep.
  // Clearing the source afterwards leaves one owner, so the handle is released once.
  if (this != &o) {
    reset();
    bridge_ = o.bridge_;
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

void JavaRef::reset() {
  if (handle_ && bridge_) bridge_->doRelease(handle_);
  handle_ = {};
}

// Stops a null receiver before it reaches a backend hook; what and name serve only the error text.
JavaHandle AndroidBridge::target(const JavaRef& r, const char* what, const std::string& name) {
  if (!r) throw BridgeError(std::string(what) + " \"" + name + "\" on a null object");
  return r.handle();
}

JavaRef AndroidBridge::findClass(const std::string& name) { return own(doFindClass(name)); }

JavaRef AndroidBridge::getStaticObject(const JavaRef& cls, const std::string& field) {
  return own(doStaticObject(target(cls, "static field", field), field));
}

std::string AndroidBridge::getStaticString(const JavaRef& cls, const std::string& field) {
  return doStaticString(target(cls, "static field", field), field);
}

JavaRef AndroidBridge::newObject(const JavaRef& cls, const JavaArgs& args) {
  return own(doNewObject(target(cls, "constructor", "new"), args));
}

void AndroidBridge::callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) {
  // The caller wants no result, yet a call may still return a handle; own gives it an owner
  // instead of dropping it as a bare id.
  own(doCall(target(cls, "static method", method), true, method, args));
}

JavaRef AndroidBridge::callStaticObject(const JavaRef& cls, const std::string& method, const JavaArgs& args) {
  return own(doCall(target(cls, "static method", method), true, method, args));
}

void AndroidBridge::call(const JavaRef& object, const std::string& method, const JavaArgs& args) {
  own(doCall(target(object, "method", method), false, method, args));
}

JavaRef AndroidBridge::callObject(const JavaRef& object, const std::string& method, const JavaArgs& args) {
  return own(doCall(target(object, "method", method), false, method, args));
}

// --- the desktop stand-in ---------------------------------------------------------

DesktopAndroidBridge::DesktopAndroidBridge(Runtime& runtime, std::string receiver)
    : runtime_(runtime), receiver_(std::move(receiver)) {}

// Ids count up and are not handed out again after a release, so a stale handle fails in lookUp
// instead of reaching a newer object.
JavaHandle DesktopAndroidBridge::make(Object o) {
  JavaHandle h{nextId_++};
  live_.emplace(h.id, std::move(o));
  return h;
}

const DesktopAndroidBridge::Object& DesktopAndroidBridge::lookUp(JavaHandle h) const {
  auto it = live_.find(h.id);
  if (it == live_.end()) throw BridgeError("handle " + std::to_string(h.id) + " is not a live reference");
  return it->second;
}

// Copies the arguments into plain text at the time of the call, so the record stays readable after
// their handles are released. A non-null handle that is no longer live throws from lookUp.
std::vector<std::string> DesktopAndroidBridge::describe(const JavaArgs& args) const {
  std::vector<std::string> out;
  for (const JavaArg& a : args) {
    if (auto* s = std::get_if<std::string>(&a))
      out.push_back(*s);
    else if (JavaHandle h = std::get<JavaHandle>(a))
      out.push_back("<" + lookUp(h).what + ">");
    else
      out.push_back("<null>");
  }
  return out;
}

JavaHandle DesktopAndroidBridge::doFindClass(const std::string& name) { return make({name, name}); }

JavaHandle DesktopAndroidBridge::doStaticObject(JavaHandle cls, const std::string& field) {
  const Object& c = lookUp(cls);
  if (c.className == kPlayerClass && field == "currentActivity") {
    // The null handle becomes a null JavaRef, so the failure surfaces as a BridgeError at the
    // first call made on it.
    if (fault_ == Fault::NoActivity) return {};
    return make({"currentActivity", "", true});
  }
  return make({c.className + "." + field, ""});
}

std::string DesktopAndroidBridge::doStaticString(JavaHandle cls, const std::string& field) {
  return lookUp(cls).className + "." + field;
}

JavaHandle DesktopAndroidBridge::doNewObject(JavaHandle cls, const JavaArgs& args) {
  const std::string className = lookUp(cls).className;
  calls_.push_back({className, "<init>", describe(args)});
  return make({"new " + className, ""});
}

// Unlike lookUp, answers a dead or null handle with a null pointer, for callers that can go on
// without the object.
DesktopAndroidBridge::Object* DesktopAndroidBridge::find(JavaHandle h) {
  auto it = live_.find(h.id);
  return it == live_.end() ? nullptr : &it->second;
}

std::string DesktopAndroidBridge::textOf(const JavaArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  const Object* o = find(std::get<JavaHandle>(a));
  return o ? o->text : std::string();
}

JavaHandle DesktopAndroidBridge::doCall(JavaHandle target, bool isStatic, const std::string& method,
                                        const JavaArgs& args) {
  // This is a copy, so a change meant to last, such as the putExtra entry below, has to go through
  // find(target) to the live object.
  const Object t = lookUp(target);
  // Thrown before the call is recorded, so a failed call leaves no entry in calls_.
  if (t.isActivity && fault_ == Fault::NoSuchMethod)
    throw BridgeError("java.lang.NoSuchMethodError: no method \"" + method + "\" on the activity");
  calls_.push_back({isStatic ? t.className : t.what, method, describe(args)});
  if (!t.isActivity) {
    // Enough of an intent to see what a share would send.
    Object made{method + " of " + t.what, ""};
    if (isStatic && method == "parse" && args.size() == 1) made.text = textOf(args[0]);
    if (!isStatic && method == "putExtra" && args.size() == 2) find(target)->extras[textOf(args[0])] = textOf(args[1]);
    if (isStatic && method == "createChooser" && !args.empty() && std::holds_alternative<JavaHandle>(args[0]))
      if (const Object* intent = find(std::get<JavaHandle>(args[0]))) {
        // The chooser takes a copy of the extras; a putExtra on the intent after this point does
        // not show in the share.
        made.extras = intent->extras;
        made.isChooser = true;
      }
    return make(std::move(made));
  }
  if (method == "startActivity") startActivity(args);
  // The activity's methods are all void; the two ad calls are all it shows.
  if (method == "showInterisitial") {
    runtime_.log().info("Ad: showInterisitial");
  } else if (method == "showRewardedVideo") {
    lastVideo_ = args.size() == 1 && std::holds_alternative<std::string>(args[0]) ? std::get<std::string>(args[0]) : "";
    runtime_.log().info("Ad: showRewardedVideo " + *lastVideo_);
  }
  return {};
}

void DesktopAndroidBridge::startActivity(const JavaArgs& args) {
  const Object* chooser =
      args.size() == 1 && std::holds_alternative<JavaHandle>(args[0]) ? find(std::get<JavaHandle>(args[0])) : nullptr;
  // Anything but a single chooser argument is ignored here, though doCall has already recorded the
  // call.
  if (!chooser || !chooser->isChooser) return;
  auto extra = [&](const char* key) {
    auto it = chooser->extras.find(std::string("android.content.Intent.") + key);
    return it == chooser->extras.end() ? std::string() : it->second;
  };
  std::string picture = extra("EXTRA_STREAM");
  if (picture.rfind("file://", 0) == 0) picture.erase(0, 7);
  const std::string text = extra("EXTRA_TEXT");
  if (shareSheet_)
    shareSheet_(picture, text);
  else
    runtime_.log().info("Share: would share \"" + text + "\" with " + picture);
}

// An unknown handle is ignored, since a noexcept function must not throw. The name is saved before
// erase, which destroys the entry it is read from.
void DesktopAndroidBridge::doRelease(JavaHandle handle) noexcept {
  auto it = live_.find(handle.id);
  if (it == live_.end()) return;
  released_.push_back(it->second.what);
  live_.erase(it);
}

// Only queues the answer; the receiver hears of it at the next poll. False means no rewarded video
// has been requested yet.
bool DesktopAndroidBridge::completeRewardedVideo() {
  if (!lastVideo_) return false;
  answers_.push_back(*lastVideo_);
  return true;
}

void DesktopAndroidBridge::poll() {
  std::vector<std::string> answers;
  // Emptying the queue before sending lets a receiver cause new answers without disturbing this
  // loop; they wait for the next poll.
  answers.swap(answers_);
  for (const std::string& index : answers)
    if (!runtime_.SendMessage(receiver_, "showRewardedVideo", index))
      runtime_.log().info("Ad: no object \"" + receiver_ + "\" for the rewarded video");
}

}  // namespace ps
