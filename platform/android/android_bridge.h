#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace ps {

class Runtime;

// The Java class of the engine's player on Android. Its static field
// "currentActivity" holds the running activity, which shows the ads.
inline constexpr const char* kPlayerClass = "com.pinsling.engine.PinSlingPlayer";

// A failure on the Java side: a missing class, field or method, a null
// object, an exception thrown by the called method.
struct BridgeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A local reference to a Java class or object, numbered by the backend; 0 is
// Java's null.
struct JavaHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaHandle&) const = default;
};

// An argument of a call or constructor: a Java string or an object.
using JavaArg = std::variant<std::string, JavaHandle>;
using JavaArgs = std::vector<JavaArg>;

class AndroidBridge;

// Owns one handle and releases it when it goes, so that a step that throws
// still lets go of everything obtained before it. Handles declared later are
// released first.
class JavaRef {
 public:
  JavaRef() = default;
  JavaRef(AndroidBridge& bridge, JavaHandle handle) : bridge_(&bridge), handle_(handle) {}
  JavaRef(JavaRef&& o) noexcept : bridge_(o.bridge_), handle_(o.handle_) { o.handle_ = {}; }
  JavaRef& operator=(JavaRef&& o) noexcept;
  JavaRef(const JavaRef&) = delete;
  JavaRef& operator=(const JavaRef&) = delete;
  ~JavaRef() { reset(); }

  JavaHandle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  operator JavaArg() const { return handle_; }  // NOLINT: passes as an object argument
  void reset();

 private:
  AndroidBridge* bridge_ = nullptr;
  JavaHandle handle_;
};

// Calls into Java on the main thread. Every call returns when the Java side
// returns; a failure throws BridgeError. Object results come back as owned
// handles (empty for Java's null); calls of void methods read no result.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  JavaRef findClass(const std::string& name);
  JavaRef getStaticObject(const JavaRef& cls, const std::string& field);
  std::string getStaticString(const JavaRef& cls, const std::string& field);
  JavaRef newObject(const JavaRef& cls, const JavaArgs& args = {});
  void callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args = {});
  JavaRef callStaticObject(const JavaRef& cls, const std::string& method, const JavaArgs& args = {});
  void call(const JavaRef& object, const std::string& method, const JavaArgs& args = {});
  JavaRef callObject(const JavaRef& object, const std::string& method, const JavaArgs& args = {});

 protected:
  // The backend. Targets are never null here; each throws BridgeError.
  virtual JavaHandle doFindClass(const std::string& name) = 0;
  virtual JavaHandle doStaticObject(JavaHandle cls, const std::string& field) = 0;
  virtual std::string doStaticString(JavaHandle cls, const std::string& field) = 0;
  virtual JavaHandle doNewObject(JavaHandle cls, const JavaArgs& args) = 0;
  // `isStatic`: `target` is a class. Returns null for void methods.
  virtual JavaHandle doCall(JavaHandle target, bool isStatic, const std::string& method, const JavaArgs& args) = 0;
  virtual void doRelease(JavaHandle handle) noexcept = 0;

 private:
  friend class JavaRef;
  JavaRef own(JavaHandle h) { return JavaRef(*this, h); }
  static JavaHandle target(const JavaRef& r, const char* what, const std::string& name);
};

// The desktop stand-in for the app's Android activity. It knows every class
// name, so the engine's code runs as it would on a phone; the activity writes
// each call into calls() and a short line on the log, and answers a rewarded
// video when told to. It can be set to fail the way a phone can. An intent
// sent with the picture and text extras of a share, in a chooser, goes to
// the share sheet's stand-in.
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  enum class Fault {
    None,
    NoActivity,    // the player's "currentActivity" is null
    NoSuchMethod,  // the activity has none of the methods called on it
  };
  struct Call {
    std::string target;  // "currentActivity", a class name, or what made the object
    std::string method;
    std::vector<std::string> args;  // an object argument reads as "<what made it>"
    bool operator==(const Call&) const = default;
  };

  // `receiver`: name of the scene object that gets the rewarded-video answer.
  explicit DesktopAndroidBridge(Runtime& runtime, std::string receiver = "AdManager");

  void setFault(Fault f) { fault_ = f; }

  // What stands in for Android's share sheet: gets the picture's path (the
  // stream's "file://" taken off) and the text of each share the activity is
  // asked to start. None: the log says what would have been shared.
  using ShareSheet = std::function<void(const std::string& picture, const std::string& text)>;
  void setShareSheet(ShareSheet sheet) { shareSheet_ = std::move(sheet); }

  // Calls made on Java objects and classes, in order.
  const std::vector<Call>& calls() const { return calls_; }
  // What each release let go of, in order ("currentActivity", a class name, ...).
  const std::vector<std::string>& released() const { return released_; }
  std::size_t liveHandles() const { return live_.size(); }

  // As if the player had watched the last requested rewarded video to its end:
  // at the next poll() the activity sends "showRewardedVideo" with that
  // video's index to the receiver. False when no video was ever requested.
  bool completeRewardedVideo();
  // Delivers the activity's answers. Call once per frame, between frames.
  void poll();

 protected:
  JavaHandle doFindClass(const std::string& name) override;
  JavaHandle doStaticObject(JavaHandle cls, const std::string& field) override;
  std::string doStaticString(JavaHandle cls, const std::string& field) override;
  JavaHandle doNewObject(JavaHandle cls, const JavaArgs& args) override;
  JavaHandle doCall(JavaHandle target, bool isStatic, const std::string& method, const JavaArgs& args) override;
  void doRelease(JavaHandle handle) noexcept override;

 private:
  struct Object {
    Object(std::string w, std::string c, bool activity = false)
        : what(std::move(w)), className(std::move(c)), isActivity(activity) {}
    std::string what;       // as it appears in calls() and released()
    std::string className;  // for classes, the class's name
    bool isActivity = false;
    std::string text;                           // for a parsed address, the address
    std::map<std::string, std::string> extras;  // for an intent (or a chooser of one), its extras
    bool isChooser = false;
  };
  Object* find(JavaHandle h);
  std::string textOf(const JavaArg& a);
  void startActivity(const JavaArgs& args);
  JavaHandle make(Object o);
  const Object& lookUp(JavaHandle h) const;
  std::vector<std::string> describe(const JavaArgs& args) const;

  Runtime& runtime_;
  std::string receiver_;
  Fault fault_ = Fault::None;
  std::map<uint64_t, Object> live_;
  uint64_t nextId_ = 1;
  std::vector<Call> calls_;
  std::vector<std::string> released_;
  std::optional<std::string> lastVideo_;
  std::vector<std::string> answers_;  // indices of watched videos, not yet sent
  ShareSheet shareSheet_;
};

}  // namespace ps
