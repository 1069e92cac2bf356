// Whether the window's frames wait for the display, which the frame loop
// relies on to keep to about 60 frames a second.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace ps {
namespace {

TEST(WindowPacing, ASoftwareRendererDoesNotWaitForTheDisplay) {
  // SDL's dummy video driver has no OpenGL, so the window gets SDL's software
  // renderer, which claims to wait for the refresh and does not.
  std::optional<std::string> before;
  if (const char* old = getenv("SDL_VIDEODRIVER")) before = old;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner", .screenWidth = 64, .screenHeight = 64}};
    std::string error;
    std::unique_ptr<Window> window = Window::open("Pin Sling", 64, 64, error);
    ASSERT_TRUE(window) << error;
    Renderer renderer(rt, window->sdl());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    EXPECT_FALSE(renderer.vsync());
  }
  if (before) setenv("SDL_VIDEODRIVER", before->c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace ps
