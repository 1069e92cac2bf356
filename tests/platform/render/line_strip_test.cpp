// Textured line strips in every direction: the sling's bands are short
// textured lines that point any way the pull takes them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render/renderer.h"

namespace ps {
namespace {

// Draws one red textured line per parameterised case on a black 100 by 100 frame with no window,
// then reads pixels back at three points along it. Each case supplies the world endpoints and the
// name used both in the failure messages and in the test's own name. The camera has to be set up
// before drawing, because the pixel arithmetic relies on its scale.
struct Direction {
  const char* name;
  Vec2 from, to;  // world; one unit is 10 pixels, the origin the middle of the screen
};

class TexturedStrip : public ::testing::TestWithParam<Direction> {};

TEST_P(TexturedStrip, ShowsAlongItsWholeLength) {
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner", .seed = 1, .screenWidth = 100, .screenHeight = 100}};
  GameObject& c = rt.createObject("Camera");
  auto* cam = c.AddComponent<Camera>();
  // Half the view height in world units: 10 units over 100 pixels give the 10 pixels per unit used
  // below.
  cam->orthographicSize = 5;
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject& o = rt.createObject("Band");
  auto* line = o.AddComponent<LineRenderer>();
  line->texture = rt.assets().sprite("white.png");
  // At that scale the band is 6 pixels wide, so a sample on its centre line tolerates rounding to
  // a whole pixel.
  line->startWidth = line->endWidth = 0.6f;
  line->startColor = line->endColor = {1, 0, 0, 1};
  const Direction& d = GetParam();
  line->positions = {d.from, d.to};
  Renderer renderer{rt, nullptr};
  renderer.draw();
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame{renderer.capture(), &SDL_FreeSurface};
  ASSERT_TRUE(frame);
  for (float t : {0.25f, 0.5f, 0.75f}) {
    Vec2 w = d.from + (d.to - d.from) * t;
    // World y grows upwards and surface rows grow downwards, hence the minus. For "Right" at 0.25
    // the point (-1.5, 0) lands on pixel (35, 50).
    int x = static_cast<int>(std::floor(w.x * 10 + 50)), y = static_cast<int>(std::floor(50 - w.y * 10));
    SDL_Color px;
    // The pitch is in bytes, so dividing by 4 turns it into a row length in 32-bit pixels.
    SDL_GetRGBA(static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x], frame->format, &px.r, &px.g, &px.b, &px.a);
    EXPECT_GT(px.r, 200) << d.name << " at " << t;
    // Red alone would also pass for white; low green shows that the line's colour was applied.
    EXPECT_LT(px.g, 60) << d.name << " at " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, TexturedStrip,
                         ::testing::Values(Direction{"Right", {-3, 0}, {3, 0}}, Direction{"Left", {3, 1}, {-3, 1}},
                                           Direction{"Up", {1, -3}, {1, 3}}, Direction{"Down", {-1, 3}, {-1, -3}},
                                           Direction{"SteepUpLeft", {1.6f, -2.9f}, {0.4f, 2.5f}},
                                           Direction{"SteepDownRight", {-0.4f, 2.5f}, {1.2f, -2.9f}},
                                           Direction{"Diagonal", {-3, -3}, {3, 3}},
                                           Direction{"ShallowDownLeft", {1.15f, 0.2f}, {-1.15f, -0.25f}},
                                           Direction{"ShallowDownRight", {-1.15f, 0.2f}, {1.15f, -0.25f}},
                                           Direction{"ShallowUpLeft", {1.15f, -0.2f}, {-1.15f, 0.25f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
