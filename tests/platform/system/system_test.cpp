/*
 * Checks how System hands links to an opener and text to a clipboard function, both of which may
 * be left out, and what it then writes to its Log. Each test makes its own Log, and the line it
 * expects is the newest entry.
 */
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace ps {
namespace {

TEST(System, WithoutAnOpenerALinkOnlyReachesTheLog) {
  Log log;
  System system(log);
  EXPECT_FALSE(system.openURL("https://example.org/a"));
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries().back().text, "Would open https://example.org/a");
}

TEST(System, AnOpenerThatFailsIsLoggedAndTheGameGoesOn) {
  Log log;
  std::string asked;
  System system(log, [&](const std::string& url) {
    asked = url;
    return false;
  });
  EXPECT_FALSE(system.openURL("samsungapps://ProductDetail/x"));
  EXPECT_EQ(asked, "samsungapps://ProductDetail/x");
  EXPECT_EQ(log.entries().back().text, "Could not open samsungapps://ProductDetail/x");
  EXPECT_FALSE(system.openURL(""));  // an empty setting opens nothing, and asks nobody
  // Still the earlier link: had the opener been called with the empty one, it would have
  // overwritten this.
  EXPECT_EQ(asked, "samsungapps://ProductDetail/x");
}

TEST(System, ADesktopThatSaysWhyItOpenedNothingIsQuoted) {
  Log log;
  System system(log, [](const std::string&) { return System::Opened(false, "xdg-open failed"); });
  std::string why;
  EXPECT_FALSE(system.openURL("file:///x/share", &why));
  EXPECT_EQ(why, "xdg-open failed");
  EXPECT_EQ(log.entries().back().text, "Could not open file:///x/share: xdg-open failed");
}

TEST(System, TheClipboardKeepsTheTextAndARefusalIsLogged) {
  Log log;
  System headless(log);
  EXPECT_TRUE(headless.setClipboardText("first"));
  EXPECT_EQ(headless.clipboardText(), "first");
  EXPECT_TRUE(log.entries().empty());
  // The empty second argument stands for no opener. The clipboard function answers with its reason
  // for refusing, which ends the log line, while the text is still kept for clipboardText().
  System refusing(log, {}, [](const std::string&) { return std::string("no video"); });
  EXPECT_FALSE(refusing.setClipboardText("second"));
  EXPECT_EQ(refusing.clipboardText(), "second");
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries().back().text, "Could not put the text on the clipboard: no video");
}

}  // namespace
}  // namespace ps
