// The box-throw levels and the drag-and-throw's basket on screens of the
// shapes players hold: an upright 9:16 phone, a 20:9 phone either way up and
// a 16:9 monitor. Every level's box, its caps open as they stand while the
// level waits for a throw, lies whole inside the camera's view, and so does
// the basket.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "boxmode/game_controller.h"
#include "game/game_runtime.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render3d/mesh_renderer.h"
#include "runner/driver.h"
#include "tests/support/screen.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using ps::testing::Screen;
using ps::testing::screenName;

const fs::path kData = PINSLING_SOURCE_DATA;
const Screen kScreens[] = {{1080, 1920}, {1080, 2400}, {2400, 1080}, {1920, 1080}};

int boxLevelCount() {
  int n = 0;
  while (fs::exists(kData / "templates" / "boxmode" / ("Level" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::vector<int> boxLevels() {
  std::vector<int> out;
  for (int n = 1; n <= boxLevelCount(); ++n) out.push_back(n);
  return out;
}

// The first corner of a mesh that the camera does not show, as screen pixels
// (the depth in z), or nothing when every corner of its unit box is on the
// screen. Every mesh kind fills the box from -0.5 to 0.5 of its object.
std::optional<Vec3> cornerOffScreen(const Camera& cam, const Transform& t, const Screen& screen) {
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const Vec3 s = cam.WorldToScreenPoint3(t.transformPoint({x, y, z}));
        if (s.x < 0 || s.x > static_cast<float>(screen.width) || s.y < 0 || s.y > static_cast<float>(screen.height) ||
            s.z < cam.nearClipPlane)
          return s;
      }
  return std::nullopt;
}

using BoxOnScreen = std::tuple<int, Screen>;
class BoxLevelView : public ::testing::TestWithParam<BoxOnScreen> {};

TEST_P(BoxLevelView, ShowsTheWholeBoxWithItsCapsOpen) {
  const auto& [level, screen] = GetParam();
  GameRuntime rt({.dataDir = kData, .seed = 0, .screenWidth = screen.width, .screenHeight = screen.height});
  rt.loadSceneNow("Game");
  runner::Driver play{rt};
  play.frames(2);
  GameController* controller = GameController::GControlManager(rt).get();
  ASSERT_NE(controller, nullptr);
  for (int i = 1; i < level; ++i) controller->onNextLevel();
  play.frames(30);  // the level's clone is in and its box stands open
  GameObject* shown = rt.Find("Level " + std::to_string(level));
  ASSERT_NE(shown, nullptr);
  GameObject* crate = shown->findChild("Crate");
  ASSERT_NE(crate, nullptr);
  const Camera* cam = rt.mainCamera();
  ASSERT_NE(cam, nullptr);
  int meshes = 0;
  for (const char* part : {"Box", "CapLeft", "CapRight"}) {
    GameObject* o = crate->findChild(part);
    ASSERT_NE(o, nullptr) << part;
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr) << part;
    ++meshes;
    const auto off = cornerOffScreen(*cam, o->transform(), screen);
    EXPECT_FALSE(off) << part << " of level " << level << " reaches the screen point (" << off->x << ", " << off->y
                      << ") at depth " << off->z << ", past " << screenName(screen);
  }
  EXPECT_EQ(meshes, 3);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BoxLevelView,
                         ::testing::Combine(::testing::ValuesIn(boxLevels()), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                  screenName(std::get<1>(info.param));
                         });

// The drag-and-throw's camera is orthographic: its view is a rectangle, and
// each part of the basket is a picture in it.
class DragThrowBasketView : public ::testing::TestWithParam<Screen> {};

TEST_P(DragThrowBasketView, ShowsTheWholeBasket) {
  const Screen screen = GetParam();
  GameRuntime rt({.dataDir = kData, .screenWidth = screen.width, .screenHeight = screen.height});
  rt.loadSceneNow("DragThrow");
  runner::Driver play{rt};
  play.frames(2);
  const Camera* cam = rt.mainCamera();
  ASSERT_NE(cam, nullptr);
  for (const char* part : {"Basket Left", "Basket Right", "Goal"}) {
    GameObject* o = rt.Find(part);
    ASSERT_NE(o, nullptr) << part;
    const auto* s = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(s, nullptr) << part;
    const Transform& t = o->transform();
    for (float fx : {0.f, 1.f})
      for (float fy : {0.f, 1.f}) {
        const Vec3 local{(fx - s->pivot.x) * s->size.x * t.lossyScale().x,
                         (fy - s->pivot.y) * s->size.y * t.lossyScale().y, 0};
        const Vec2 p = cam->WorldToScreenPoint(t.position() + t.rotation().rotate(local));
        EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(screen.width) && p.y >= 0 &&
                    p.y <= static_cast<float>(screen.height))
            << part << " reaches the screen point (" << p.x << ", " << p.y << "), past " << screenName(screen);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DragThrowBasketView, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return screenName(info.param); });

}  // namespace
}  // namespace ps
