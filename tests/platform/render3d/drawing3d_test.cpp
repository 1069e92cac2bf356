// The 3D view drawn headless on Mesa's surfaceless EGL, read back from the
// frame the 2D renderer shows: what is in front wins by depth, the picture
// on a mesh can be swapped, lines are drawn in the world, the canvases stay
// on top, and without any GL the game still shows its frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/engine/camera.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"
#include "platform/render3d/world_painter3d.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

struct Rgb {
  int r, g, b;
};

// The colour names the checks use, each with its own tolerance: lit faces
// and blended edges are never exact.
bool near(Rgb got, Rgb want, int tolerance = 40) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kMagenta{255, 0, 255},
    kOrange{255, 128, 0}, kBackground{32, 32, 32};

class Drawing3D : public ::testing::Test {
 protected:
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 320, .screenHeight = 320}};
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<WorldPainter3D> painter;

  void SetUp() override {
    rt.log().setKeepEntries(true);
    rt.loadSceneNow("lit_box");
    renderer = std::make_unique<Renderer>(rt, nullptr);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    painter = std::make_unique<WorldPainter3D>(rt, *renderer, nullptr);
  }
  void TearDown() override {
    painter.reset();
    renderer.reset();
  }
  // Draws one frame; skips the test when this machine has no GL at all.
  void frame() {
    ps::testing::stepFrames(rt, 1);
    renderer->draw();
    if (!painter->unavailable().empty()) GTEST_SKIP() << "no GL here: " << painter->unavailable();
  }
  // The shown colour where a world point lands.
  Rgb at(Vec3 world) { return pixel(rt.mainCamera()->WorldToScreenPoint(world)); }
  Rgb pixel(Vec2 screen) {
    SDL_Surface* s = renderer->capture();
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    const int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return c;
  }
};

TEST_F(Drawing3D, NearerSurfacesHideFartherOnesWhateverTheOrderMade) {
  frame();
  EXPECT_EQ(painter->contextKind(), "surfaceless EGL");
  // The lit front of the red box, before the green quad.
  EXPECT_TRUE(near(at({-1.5f, 0, -0.5f}), kRed)) << at({-1.5f, 0, -0.5f});
  EXPECT_TRUE(near(at({-3, 2, 5}), kGreen, 5)) << at({-3, 2, 5});
  // The ball comes first in the scene, the box round it after: the front of
  // the ball sticks out of the box's face, the rest of it is inside.
  EXPECT_TRUE(near(at({1.5f, 0, -0.8f}), kYellow, 5)) << at({1.5f, 0, -0.8f});
  EXPECT_TRUE(near(at({1.95f, 0, -0.6f}), kBlue, 5)) << at({1.95f, 0, -0.6f});
  // No drawing reached the log as an error.
  for (const auto& e : rt.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

TEST_F(Drawing3D, LitFacesTurnedFromTheLightAreDarker) {
  frame();
  const Rgb facing = at({-1.5f, 0, -0.5f});
  rt.Find("Sun")->transform().setEulerAngles({0, 180, 0});  // shining at the camera, on the box's back
  rt.Find("Lamp")->SetActive(false);
  frame();
  const Rgb turned = at({-1.5f, 0, -0.5f});
  EXPECT_GT(turned.r, 40) << turned;  // the ambient light
  EXPECT_LT(turned.r, facing.r - 60) << turned << " against " << facing;
  EXPECT_LT(turned.g, 10);
}

TEST_F(Drawing3D, MaterialTextureSwapsAtRunTime) {
  frame();
  rt.Find("Back")->GetComponent<MeshRenderer>()->material().SetTexture("_MainTex", rt.assets().sprite("blue.png"));
  frame();
  EXPECT_TRUE(near(at({-3, 2, 5}), kBlue, 5)) << at({-3, 2, 5});
}

TEST_F(Drawing3D, LineStripIsDrawnInTheWorldBehindNearerBoxes) {
  frame();
  EXPECT_TRUE(near(at({-3, 0, 2}), kMagenta, 5)) << at({-3, 0, 2});
  EXPECT_TRUE(near(at({0, 0, 2}), kMagenta, 5)) << at({0, 0, 2});
  EXPECT_TRUE(near(at({0, 0.4f, 2}), kGreen, 5)) << at({0, 0.4f, 2});  // past its width
  EXPECT_TRUE(near(at({-1.5f, 0, -0.5f}), kRed)) << at({-1.5f, 0, -0.5f});
}

TEST_F(Drawing3D, APictureWithSeeThroughPartsHidesNothingBehindThem) {
  // The pane (one half red, the other empty) is made before the wall behind
  // it, so drawn among the solids it would come first, and its empty half
  // would keep the wall out.
  auto quad = [&](const char* name, Vec3 at, float size, const char* picture) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale({size, size, 1});
    auto* m = o.AddComponent<MeshRenderer>();
    m->mesh = MeshKind::Quad;
    m->unlit = true;
    m->texture = rt.assets().sprite(picture);
  };
  quad("Pane", {0, 1.8f, -2}, 1, "window.png");
  quad("Wall", {0, 1.8f, 2}, 4, "blue.png");
  frame();
  const Rgb left = at({-0.25f, 1.8f, -2}), right = at({0.25f, 1.8f, -2});
  EXPECT_TRUE(near(left, kRed, 5) != near(right, kRed, 5)) << left << " " << right;
  EXPECT_TRUE(near(left, kBlue, 5) || near(right, kBlue, 5)) << left << " " << right;
}

TEST_F(Drawing3D, CanvasesDrawOverTheWorld) {
  frame();
  EXPECT_TRUE(near(pixel({160, 10}), kOrange, 5)) << pixel({160, 10});
  EXPECT_TRUE(near(pixel({160, 300}), kGreen, 5)) << pixel({160, 300});
}

TEST_F(Drawing3D, TextShowsItsLettersInTheDefaultFont) {
  // An "8" crosses itself in the middle; a font without the letter would
  // show a hollow box there instead. 2 units high, centred on (0, 2.5).
  auto* number = rt.Find("Number")->GetComponent<TextMesh>();
  number->text = "8";
  number->anchor = TextAnchor::MiddleCenter;
  number->characterSize = 0.5f;
  frame();
  const Camera& cam = *rt.mainCamera();
  int ink = 0;
  for (float y = 2.2f; y <= 2.8f; y += 0.02f) ink += near(at({0, y, 0}), {255, 255, 255}, 60);
  EXPECT_GT(ink, 0);
  // Beside the letter is the green quad.
  EXPECT_TRUE(near(pixel(cam.WorldToScreenPoint({1.2f, 2.5f, 0})), kGreen, 5));
}

// A frame whose leading solid meshes are drawn as in the frames before
// starts from the picture kept of them; whatever changed since, it must show
// exactly what a painter drawing the same run afresh shows.
TEST_F(Drawing3D, AFrameStartedFromTheKeptPictureLooksAsOneDrawnAfresh) {
  auto mesh = [](Runtime& r, const char* name) { return r.Find(name)->GetComponent<MeshRenderer>(); };
  const struct {
    const char* what;
    std::function<void(Runtime&)> change;
  } cases[] = {
      {"nothing", [](Runtime&) {}},
      {"the backdrop recoloured", [&](Runtime& r) { mesh(r, "Back")->color = {1, 0.5f, 0.5f, 1}; }},
      {"the backdrop's picture swapped",
       [&](Runtime& r) { mesh(r, "Back")->material().SetTexture("_MainTex", r.assets().sprite("blue.png")); }},
      {"the backdrop hidden", [](Runtime& r) { r.Find("Back")->SetActive(false); }},
      {"a mesh after the backdrop moved", [](Runtime& r) { r.Find("Box")->transform().setPosition({-1, 0.5f, 0}); }},
      {"the camera turned", [](Runtime& r) { r.Find("Camera")->transform().setEulerAngles({0, 4, 0}); }},
      {"the sun dimmed", [](Runtime& r) { r.Find("Sun")->GetComponent<Light>()->intensity = 0.2f; }},
  };
  auto picture = [](Renderer& r) {
    SDL_Surface* s = r.capture();
    EXPECT_NE(s, nullptr);
    std::string bytes;
    for (int y = 0; s && y < s->h; ++y)
      bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return bytes;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt.loadSceneNow("lit_box");
    for (int i = 0; i < 3; ++i) frame();
    if (IsSkipped()) return;
    ASSERT_GT(painter->keptDraws(), 0u);  // else this would test nothing
    c.change(rt);
    frame();
    const std::string kept = picture(*renderer);

    PlatformRuntime again{{.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 320, .screenHeight = 320}};
    again.loadSceneNow("lit_box");
    ps::testing::stepFrames(again, 3);
    c.change(again);
    ps::testing::stepFrames(again, 1);
    Renderer fresh(again, nullptr);
    WorldPainter3D freshPainter(again, fresh, nullptr);
    fresh.draw();
    EXPECT_EQ(freshPainter.keptDraws(), 0u);
    EXPECT_TRUE(kept == picture(fresh)) << "the pictures differ";
  }
}

TEST(Drawing3DFallback, WithoutGLTheBackgroundShowsUnderTheCanvasesAndTheLogSaysWhyOnce) {
  PlatformRuntime rt({.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 320, .screenHeight = 320});
  rt.log().setKeepEntries(true);
  rt.loadSceneNow("lit_box");
  Renderer renderer(rt, nullptr);
  ::setenv("PINSLING_NO_GL", "1", 1);
  WorldPainter3D painter(rt, renderer, nullptr);
  for (int i = 0; i < 3; ++i) {
    ps::testing::stepFrames(rt, 1);
    renderer.draw();
  }
  ::unsetenv("PINSLING_NO_GL");
  EXPECT_EQ(rt.log().count("no 3D drawing: PINSLING_NO_GL is set; a perspective camera shows its background colour"), 1);
  SDL_Surface* s = renderer.capture();
  ASSERT_NE(s, nullptr);
  auto rgb = [s](int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(near(rgb(160, 160), kBackground, 2)) << rgb(160, 160);
  EXPECT_TRUE(near(rgb(160, 10), kOrange, 5)) << rgb(160, 10);
  SDL_FreeSurface(s);
}

TEST(Drawing3DFallback, AWindowWithoutOpenGLDrawsOnSurfacelessEGL) {
  // SDL's dummy driver opens windows without a display, and without OpenGL;
  // the variable is put back for the runs the process starts later.
  std::optional<std::string> before;
  if (const char* old = std::getenv("SDL_VIDEODRIVER")) before = old;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  {
    std::unique_ptr<Window> window = Window::open("Pin Sling", 320, 320, error);
    ASSERT_TRUE(window) << error;
    PlatformRuntime rt({.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 320, .screenHeight = 320});
    rt.loadSceneNow("lit_box");
    Renderer renderer(rt, window->sdl());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    WorldPainter3D painter(rt, renderer, window->sdl());
    ps::testing::stepFrames(rt, 1);
    renderer.draw();
    EXPECT_EQ(painter.unavailable(), "");
    EXPECT_EQ(painter.contextKind(), "surfaceless EGL");
  }
  if (before)
    ::setenv("SDL_VIDEODRIVER", before->c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST(Drawing3DFallback, AFlatCameraLeavesTheWorldToThe2DRendererAndMakesNoContext) {
  PlatformRuntime rt({.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 320, .screenHeight = 320});
  rt.loadSceneNow("lit_box");
  rt.mainCamera()->orthographic = true;
  Renderer renderer(rt, nullptr);
  WorldPainter3D painter(rt, renderer, nullptr);
  ps::testing::stepFrames(rt, 1);
  renderer.draw();
  EXPECT_FALSE(painter.tried());
}

}  // namespace
}  // namespace ps
