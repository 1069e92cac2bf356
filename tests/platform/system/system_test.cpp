/*
 * Checks how openURL reports its result and what it logs when there is no opener, when the opener
 * refuses, and when the address is empty.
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
  // Records the address it was given and refuses it, so one call shows both that it was asked and
  // how failure is handled.
  System system(log, [&](const std::string& url) {
    asked = url;
    return false;
  });
  EXPECT_FALSE(system.openURL("samsungapps://ProductDetail/x"));
  EXPECT_EQ(asked, "samsungapps://ProductDetail/x");
  EXPECT_EQ(log.entries().back().text, "Could not open samsungapps://ProductDetail/x");
  EXPECT_FALSE(system.openURL(""));  // an empty setting opens nothing, and asks nobody
  EXPECT_EQ(asked, "samsungapps://ProductDetail/x");
}

}  // namespace
}  // namespace ps
