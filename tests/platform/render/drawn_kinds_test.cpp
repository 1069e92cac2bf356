// The drawn kinds are an open list: a kind added to a runtime's DrawnKinds is
// drawn by the 2D renderer among the others, by the 3D world painter, and
// watched for leaving the view, with none of the three knowing it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/engine/camera.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/paint2d.h"
#include "platform/render/paint3d.h"
#include "platform/render/renderer.h"
#include "platform/render3d/world_painter3d.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

// A square of one world unit in one colour, centred on its object, in the
// object's plane (facing -z).
class Square : public Component {
 public:
  static constexpr const char* kName = "Square";
  static void describe(Fields<Square>&) {}
  static void drawn(Drawing<Square>& d);
  Color color = Color::white();
  int sortingOrder = 0;
};

Vec3 corner(const Square& s, float dx, float dy) { return s.gameObject().transform().position() + Vec3{dx, dy, 0}; }

void draw2D(Paint2D& p, const Square& s) {
  const SDL_Color c = sdlColor(s.color);
  auto v = [&](float dx, float dy) { return SDL_Vertex{p.px(corner(s, dx, dy).xy()), c, {0, 0}}; };
  p.quad(nullptr, {v(-0.5f, -0.5f), v(0.5f, -0.5f), v(0.5f, 0.5f), v(-0.5f, 0.5f)});
}

void draw3D(Paint3D& p, const Square& s) {
  const Vec3 q[4] = {corner(s, -0.5f, -0.5f), corner(s, 0.5f, -0.5f), corner(s, 0.5f, 0.5f), corner(s, -0.5f, 0.5f)};
  p.parts.quad(q, s.color);
  p.drawParts(0);
}

std::optional<BoundingSphere> boundsOf(const Square& s) {
  return flatBoxBounds(s.gameObject().transform(), {-0.5f, -0.5f}, {1, 1});
}

void Square::drawn(Drawing<Square>& d) {
  d.sortedBy<&Square::sortingOrder>().in2D<draw2D>().in3D<draw3D>().bounds<boundsOf>();
}

class GoneCounter : public Behaviour {
 public:
  static constexpr const char* kName = "GoneCounter";
  static void describe(Fields<GoneCounter>&) {}
  int heard = 0;
  void OnBecameInvisible() override { ++heard; }
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// A 100 x 100 screen; the camera at z = -10 looks along +z at the origin.
class DrawnKindsTest : public ::testing::Test {
 protected:
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner", .screenWidth = 100, .screenHeight = 100}};
  Camera* camera = nullptr;

  void SetUp() override {
    DrawnKinds* kinds = DrawnKinds::of(rt);
    ASSERT_NE(kinds, nullptr);
    kinds->add<Square>();
    GameObject& c = rt.createObject("Camera");
    c.setTag("MainCamera");
    c.transform().setPosition({0, 0, -10});
    camera = c.AddComponent<Camera>();
    camera->orthographicSize = 5;  // flat: 10 pixels a unit
    camera->backgroundColor = {0, 0, 0, 1};
  }
  Square& square(Vec3 at, Color color, int order = 0) {
    GameObject& o = rt.createObject("Square");
    o.transform().setPosition(at);
    auto* s = o.AddComponent<Square>();
    s->color = color;
    s->sortingOrder = order;
    return *s;
  }
  // The middle of the drawn frame.
  static Rgb middle(Renderer& renderer) {
    SDL_Surface* s = renderer.capture();
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    const auto* p = static_cast<const Uint8*>(s->pixels) + 50 * s->pitch + 50 * 4;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return c;
  }
};

TEST_F(DrawnKindsTest, TheFlatViewDrawsANewKindInTheSortingOrderItSharesWithTheOthers) {
  Square& red = square({0, 0, 0}, {1, 0, 0, 1}, 1);
  square({0, 0, 0}, {0, 0, 1, 1}, 0);
  auto* sprite = rt.createObject("White").AddComponent<SpriteRenderer>();
  sprite->sprite = rt.assets().sprite("white.png");
  sprite->size = {3, 3};
  sprite->sortingOrder = -1;
  ps::testing::stepFrames(rt, 1);
  Renderer renderer(rt, nullptr);
  ASSERT_TRUE(renderer.ok()) << renderer.error();

  renderer.draw();
  EXPECT_EQ(middle(renderer), (Rgb{255, 0, 0}));
  red.sortingOrder = -2;  // under the blue square, and under the sprite too
  renderer.draw();
  EXPECT_EQ(middle(renderer), (Rgb{0, 0, 255}));
  sprite->sortingOrder = 5;
  renderer.draw();
  EXPECT_EQ(middle(renderer), (Rgb{255, 255, 255}));
}

TEST_F(DrawnKindsTest, ThePerspectiveViewDrawsANewKind) {
  camera->orthographic = false;
  square({0, 0, 0}, {0, 1, 0, 1});
  ps::testing::stepFrames(rt, 1);
  Renderer renderer(rt, nullptr);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  WorldPainter3D painter(rt, renderer, nullptr);
  renderer.draw();
  if (!painter.unavailable().empty()) GTEST_SKIP() << "no GL here: " << painter.unavailable();
  EXPECT_EQ(middle(renderer), (Rgb{0, 255, 0}));
}

TEST_F(DrawnKindsTest, AnObjectSeenOnlyThroughANewKindHearsWhenItLeavesTheView) {
  camera->orthographic = false;
  rt.registry().add<GoneCounter>();
  Square& s = square({0, 0, 0}, Color::white());
  auto* counter = s.gameObject().AddComponent<GoneCounter>();
  ps::testing::stepFrames(rt, 2);
  EXPECT_EQ(counter->heard, 0);
  s.gameObject().transform().setPosition({40, 0, 0});
  ps::testing::stepFrames(rt, 2);
  EXPECT_EQ(counter->heard, 1);
}

}  // namespace
}  // namespace ps
