/*
 * Turns one call into an Android send intent in two stages. The public method clears the old
 * picture, asks for a capture and starts a coroutine; the coroutine polls the disk until the file
 * appears or the capture reports a failure, then builds the intent through the Java bridge. The
 * file's existence is the signal between the stages, so the removal has to come before the
 * capture.
 */
#include "services/native_share.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/android/android_bridge.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/screen_capture.h"
#include "platform/system/system.h"
#include "services/share_notice.h"

namespace ps {

namespace {

// Seconds between two looks for the file, so at most about 20 checks a second.
constexpr float kFileCheckInterval = 0.05f;

// The error_code overload answers false instead of throwing when the path cannot be examined, so
// the wait treats such a path as not there yet.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

void NativeShare::describe(Fields<NativeShare>& f) {
  f.doc("Shares a fresh screenshot with a text through the Android share sheet.");
  f.field("ScreenshotName", &NativeShare::ScreenshotName,
          "File name of the picture to share, in the app's persistent data folder.");
  f.method("ShareScreenshotWithText", &NativeShare::ShareScreenshotWithText);
}

void NativeShare::ShareScreenshotWithText(const std::string& text) {
  Runtime& rt = gameObject().runtime();
  System* system = rt.services().system;
  // The capture is given the bare name, while the wait and the intent use the full path: both must
  // come to the same file.
  const std::string folder = system ? system->persistentDataPath().string() : std::string();
  const std::string path = folder + "/" + ScreenshotName;
  // A picture left from an earlier share must never go out in place of this one.
  std::error_code ec;
  if (fileExists(path)) std::filesystem::remove(path, ec);
  if (ScreenCapture* capture = rt.services().capture) capture->CaptureScreenshot(ScreenshotName);
  StartCoroutine(delayedShare(path, text));
}

// Both strings are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's local path would dangle after the first wait.
Routine NativeShare::delayedShare(std::string screenShotPath, std::string text) {
  Runtime& rt = gameObject().runtime();
  while (!fileExists(screenShotPath)) {
    // A picture that could not be written never comes: the player hears why
    // instead of waiting on nothing.
    if (ScreenCapture* capture = rt.services().capture)
      if (std::optional<std::string> why = capture->failure(ScreenshotName)) {
        rt.log().info("Share: nothing shared, " + *why);
        ShareNotice::show(rt, "Could not share: " + *why);
        co_return;
      }
    co_await WaitForSeconds{kFileCheckInterval};
  }
  try {
    Share(text, screenShotPath, "", "");
  } catch (const BridgeError& e) {
    // Nothing is shared; the game goes on.
    rt.log().info(std::string("Share failed: ") + e.what());
    ShareNotice::show(rt, std::string("Could not share: ") + e.what());
  }
}

void NativeShare::Share(const std::string& shareText, const std::string& imagePath, const std::string&,
                        const std::string& subject) {
  AndroidBridge* bridge = gameObject().runtime().services().android;
  if (!bridge) throw BridgeError("no Android activity");
  JavaRef intentClass = bridge->findClass("android.content.Intent");
  JavaRef intent = bridge->newObject(intentClass);
  bridge->call(intent, "setAction", {bridge->getStaticString(intentClass, "ACTION_SEND")});
  JavaRef uriClass = bridge->findClass("android.net.Uri");
  JavaRef picture = bridge->callStaticObject(uriClass, "parse", {"file://" + imagePath});
  bridge->call(intent, "putExtra", {bridge->getStaticString(intentClass, "EXTRA_STREAM"), picture});
  bridge->call(intent, "setType", {std::string("image/png")});
  bridge->call(intent, "putExtra", {bridge->getStaticString(intentClass, "EXTRA_TEXT"), shareText});
  JavaRef player = bridge->findClass(kPlayerClass);
  JavaRef activity = bridge->getStaticObject(player, "currentActivity");
  // The chooser wraps the finished intent and is what gets started, so the player picks the
  // receiving app.
  JavaRef chooser = bridge->callStaticObject(intentClass, "createChooser", {intent, subject});
  bridge->call(activity, "startActivity", {chooser});
}

}  // namespace ps
