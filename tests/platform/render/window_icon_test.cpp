// The window's icon comes from the data folder's art.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/window.h"

namespace {

// SDL's dummy video driver opens windows without a display; the variable is
// put back so that runs started later by the same process see the real one.
class WindowIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = getenv("SDL_VIDEODRIVER")) before = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = ps::Window::open("Pin Sling", 64, 64, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    window.reset();
    if (before) setenv("SDL_VIDEODRIVER", before->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }

  std::optional<std::string> before;
  std::unique_ptr<ps::Window> window;
};

TEST_F(WindowIcon, IsTheShippedPicture) {
  EXPECT_TRUE(window->setIcon(std::filesystem::path(PINSLING_SOURCE_DATA) / "art" / "app_icon.png"));
}

TEST_F(WindowIcon, MissingPictureLeavesTheWindowAsItIs) {
  EXPECT_FALSE(window->setIcon(std::filesystem::path(PINSLING_TEST_DATA) / "runner" / "art" / "app_icon.png"));
}

TEST_F(WindowIcon, ADamagedPictureSaysWhyInOneLine) {
  const std::filesystem::path broken = std::filesystem::path(PINSLING_TEST_DATA) / "runner" / "art" / "broken.png";
  std::string why;
  EXPECT_FALSE(window->setIcon(broken, &why));
  EXPECT_TRUE(why.starts_with(broken.string() + ": cannot be read as a picture (")) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);
}

}  // namespace
