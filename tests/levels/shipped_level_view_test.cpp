// The shipped levels on screens of other shapes: every pin and the sling stay
// in view however the screen is shaped, and the scenery's pictures reach past
// every edge of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "gadgets/pins.h"
#include "game/game_runtime.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "runner/driver.h"
#include "tests/support/screen.h"

namespace ps {
namespace {

using ps::testing::Screen;
using ps::testing::screenName;

struct Box {
  float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
  void add(Vec2 p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  void add(const Box& b) { add(Vec2{b.left, b.bottom}), add(Vec2{b.right, b.top}); }
  bool contains(const Box& b) const {
    constexpr float kSlack = 1e-4f;
    return b.left >= left - kSlack && b.right <= right + kSlack && b.bottom >= bottom - kSlack &&
           b.top <= top + kSlack;
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "x " << b.left << ".." << b.right << ", y " << b.bottom << ".." << b.top;
}

// Where a picture lies in the world, turned and scaled with its object.
Box pictureBox(const SpriteRenderer& s) {
  const Transform& t = s.gameObject().transform();
  const Vec2 size = s.size;
  Box box;
  for (float fx : {0.f, 1.f})
    for (float fy : {0.f, 1.f}) {
      const Vec3 local{(fx - s.pivot.x) * size.x * t.lossyScale().x, (fy - s.pivot.y) * size.y * t.lossyScale().y, 0};
      box.add((t.position() + t.rotation().rotate(local)).xy());
    }
  return box;
}

Box viewOf(const Camera& cam) {
  const Vec2 c = cam.gameObject().transform().position().xy(), half = cam.visibleSize() * 0.5f;
  Box view;
  view.add(Vec2{c - half}), view.add(Vec2{c + half});
  return view;
}

// --- the shipped levels ------------------------------------------------------------------

const Screen kScreens[] = {{1080, 2400}, {720, 1280}, {1920, 1080}, {800, 600}};

std::vector<int> levels() {
  std::vector<int> out;
  for (int n = 1; n <= 250; ++n)
#ifdef PINSLING_SANITIZED
    // Under the sanitizers: the hand-made levels and every tenth of the rest.
    if (n <= 12 || n % 10 == 0)
#endif
      out.push_back(n);
  return out;
}

using LevelOnScreen = std::tuple<int, Screen>;

class ShippedLevelView : public ::testing::TestWithParam<LevelOnScreen> {};

// Long enough for the slowest lift to go once round and for every
// teleporting pin to have stood on both of its ledges.
constexpr int kWatchedFrames = 16 * 60;

TEST_P(ShippedLevelView, KeepsEveryPinAndTheSlingInViewAndTheSceneryPastItsEdges) {
  const auto& [level, screen] = GetParam();
  GameRuntime rt({.dataDir = PINSLING_SOURCE_DATA, .screenWidth = screen.width, .screenHeight = screen.height});
  rt.loadSceneNow(std::to_string(level));
  const Camera* cam = rt.mainCamera();
  ASSERT_NE(cam, nullptr);
  const Box view = viewOf(*cam);

  // The sling and the ball waiting in it.
  for (const char* part : {"Sling/SlingBack", "Sling/SlingFront", "Ball"}) {
    GameObject* o = std::string(part) == "Ball" ? rt.FindWithTag("Player") : rt.Find("Sling")->findChild(part + 6);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_TRUE(view.contains(pictureBox(*o->GetComponent<SpriteRenderer>()))) << part << " outside " << view;
  }

  // Pins as they stand, ride and teleport.
  std::vector<std::pair<std::string, Box>> pins;
  runner::Driver play{rt};
  for (int f = 0; f < kWatchedFrames; ++f) {
    play.frames(1);
    for (const auto& o : rt.sceneObjects()) {
      if (!o->activeInHierarchy() || !o->GetComponent<Pins>()) continue;
      const Box at = pictureBox(*o->GetComponent<SpriteRenderer>());
      auto known = std::find_if(pins.begin(), pins.end(), [&](const auto& p) { return p.first == o->path(); });
      if (known == pins.end()) pins.push_back({o->path(), at});
      else known->second.add(at);
    }
  }
  EXPECT_FALSE(pins.empty());
  for (const auto& [pin, reach] : pins) EXPECT_TRUE(view.contains(reach)) << pin << " reaches " << reach << ", view " << view;

  // No edge of a picture shows: the sky behind everything, the earth under
  // the grass line and the grass itself reach past the view's sides.
  for (const char* picture : {"Backdrop", "Earth"}) ASSERT_NE(rt.Find(picture), nullptr) << picture;
  const Box sky = pictureBox(*rt.Find("Backdrop")->GetComponent<SpriteRenderer>());
  EXPECT_TRUE(sky.contains(view)) << "backdrop " << sky << ", view " << view;
  const Box earth = pictureBox(*rt.Find("Earth")->GetComponent<SpriteRenderer>());
  EXPECT_TRUE(earth.left <= view.left && earth.right >= view.right && earth.bottom <= view.bottom) << earth;
  Box grass;
  for (const auto& o : rt.sceneObjects())
    if (o->name() == "Turf") grass.add(pictureBox(*o->GetComponent<SpriteRenderer>()));
  EXPECT_TRUE(grass.left <= view.left && grass.right >= view.right) << "grass " << grass << ", view " << view;
  EXPECT_LE(earth.top, grass.top);
  EXPECT_GE(earth.top, grass.bottom) << "no gap between the grass and the earth";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelView, ::testing::Combine(::testing::ValuesIn(levels()),
                                                                       ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                  screenName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace ps
