#pragma once
#include <string>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Shares a fresh picture of the screen with a text through Android's share
// sheet: a share button calls ShareScreenshotWithText with its text. The
// picture is written some time after the call; the share waits for the file
// (for as long as its object lives, so a picture that never comes shares
// nothing and holds nothing up). A picture that could not be written, or a
// share sheet that cannot be reached, is told to the player on screen (see
// ShareNotice); on the desktop the share sheet's stand-in tells the rest.
class NativeShare : public Behaviour {
 public:
  static constexpr const char* kName = "NativeShare";
  static void describe(Fields<NativeShare>& f);

  std::string ScreenshotName = "screenshot.png";  // in the app's persistent data folder

  void ShareScreenshotWithText(const std::string& text);
  // A send intent with the picture and the text, shown in the system's
  // chooser titled `subject`. `url` is not used. Throws BridgeError.
  void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
             const std::string& subject);

 private:
  Routine delayedShare(std::string screenShotPath, std::string text);
};

}  // namespace ps
