// The perspective camera: world points to the screen and back, rays through
// screen points, and what the view holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"

namespace ps {
namespace {

constexpr float kTan30 = 0.57735027f;

void expectNear(Vec3 got, Vec3 want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// A 540x960 screen (aspect 0.5625) and a 60 degree camera at z = -10, or
// above the origin looking straight down.
class PerspectiveCamera : public ::testing::Test {
 protected:
  PlatformRuntime rt{{.dataDir = {}, .screenWidth = 540, .screenHeight = 960}};
  Camera* cam = nullptr;
  void place(Vec3 at, Vec3 euler = {}) {
    GameObject& o = rt.createObject("Camera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    cam = o.AddComponent<Camera>();
    cam->orthographic = false;
  }
};

struct ScreenCase {
  const char* name;
  Vec3 world;
  Vec3 screen;  // with the depth in z
};

class PerspectiveProjection : public PerspectiveCamera, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PerspectiveProjection, WorldToScreenAndBack) {
  place({0, 0, -10});
  const ScreenCase& c = GetParam();
  expectNear(cam->WorldToScreenPoint3(c.world), c.screen, 1e-2f);
  const Vec2 flat = cam->WorldToScreenPoint(c.world);
  EXPECT_NEAR(flat.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(flat.y, c.screen.y, 1e-2f);
  expectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
  // The ray through the point passes through the world point.
  const Ray ray = cam->ScreenPointToRay(c.screen.xy());
  EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
  const float along = Vec3::dot(c.world - ray.origin, ray.direction);
  expectNear(ray.pointAt(along), c.world, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PerspectiveProjection,
    ::testing::Values(ScreenCase{"Centre", {0, 0, 0}, {270, 480, 10}},
                      ScreenCase{"TopEdge", {0, 10 * kTan30, 0}, {270, 960, 10}},
                      ScreenCase{"RightEdge", {10 * kTan30 * 0.5625f, 0, 0}, {540, 480, 10}},
                      ScreenCase{"LowerLeftCorner", {-10 * kTan30 * 0.5625f, -10 * kTan30, 0}, {0, 0, 10}},
                      // Twice as far: the same offset is half as far from the centre.
                      ScreenCase{"FartherAway", {0, 10 * kTan30, 10}, {270, 720, 20}},
                      ScreenCase{"NearerIn", {-1, 1, -8}, {270 - 270 / (2 * kTan30 * 0.5625f), 480 + 480 / (2 * kTan30), 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerspectiveCamera, TurnedCameraLooksAlongItsForward) {
  place({0, 10, 0}, {90, 0, 0});  // looking straight down, screen up along +z
  expectNear(cam->forward(), {0, -1, 0}, 1e-6f);
  const Ray centre = cam->ScreenPointToRay({270, 480});
  expectNear(centre.direction, {0, -1, 0}, 1e-6f);
  expectNear(centre.origin, {0, 10 - cam->nearClipPlane, 0}, 1e-5f);
  expectNear(cam->WorldToScreenPoint3({0, 0, 2}), {270, 480 + 480 * 2 / (10 * kTan30), 10}, 1e-2f);
  EXPECT_NEAR(cam->WorldToScreenPoint3({0, 12, 0}).z, -2.f, 1e-5f);  // behind it
}

TEST_F(PerspectiveCamera, ScreenPointWithoutDepthLiesOnTheFlatWorld) {
  place({1, 2, -10});
  expectNear(cam->ScreenToWorldPoint(Vec2{270, 480}), {1, 2, 0}, 1e-4f);
  expectNear(cam->ScreenToWorldPoint(Vec2{270, 960}), {1, 2 + 10 * kTan30, 0}, 1e-3f);
  // Looking away from that plane, the point stays on the near plane.
  cam->gameObject().transform().setEulerAngles({0, 180, 0});
  expectNear(cam->ScreenToWorldPoint(Vec2{270, 480}), {1, 2, -10 - cam->nearClipPlane}, 1e-4f);
}

struct SightCase {
  const char* name;
  Vec3 centre;
  float radius;
  bool seen;
};

class PerspectiveSight : public PerspectiveCamera, public ::testing::WithParamInterface<SightCase> {};

TEST_P(PerspectiveSight, SphereAgainstTheFrustum) {
  place({0, 0, -10});
  const SightCase& c = GetParam();
  EXPECT_EQ(cam->sees(c.centre, c.radius), c.seen);
}

// The right side of the frustum at depth 10 is x = 3.25; a centre at x = 4
// lies 0.715 outside its plane.
INSTANTIATE_TEST_SUITE_P(Spheres, PerspectiveSight,
                         ::testing::Values(SightCase{"InTheMiddle", {0, 0, 0}, 0.1f, true},
                                           SightCase{"BehindTheCamera", {0, 0, -11}, 0.5f, false},
                                           SightCase{"InsideTheNearPlane", {0, 0, -9.8f}, 0.05f, false},
                                           SightCase{"ReachingPastTheNearPlane", {0, 0, -9.8f}, 0.2f, true},
                                           SightCase{"BeyondTheFarPlane", {0, 0, 1000}, 5, false},
                                           SightCase{"OutPastTheRightSide", {4, 0, 0}, 0.5f, false},
                                           SightCase{"ReachingInFromTheRight", {4, 0, 0}, 1, true},
                                           SightCase{"AboveTheTop", {0, 7, 0}, 0.5f, false},
                                           SightCase{"BelowTheBottom", {0, -7, 0}, 0.5f, false},
                                           SightCase{"SameOffsetFartherAway", {4, 0, 10}, 0.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrthographicCamera, RaysRunAlongZFromTheNearPlaneAndTheViewIsItsRectangle) {
  PlatformRuntime rt({.dataDir = {}, .screenWidth = 540, .screenHeight = 960});
  GameObject& o = rt.createObject("Camera");
  o.transform().setPosition({1, 0, -10});
  Camera* cam = o.AddComponent<Camera>();  // orthographic, half height 5
  const Ray r = cam->ScreenPointToRay({540, 960});
  expectNear(r.origin, {1 + 5 * 0.5625f, 5, -10 + cam->nearClipPlane}, 1e-4f);
  expectNear(r.direction, {0, 0, 1}, 1e-6f);
  expectNear(cam->ScreenToWorldPoint(Vec3{270, 480, 4}), {1, 0, -6}, 1e-5f);
  EXPECT_NEAR(cam->WorldToScreenPoint3({1, 0, 0}).z, 10.f, 1e-5f);
  EXPECT_TRUE(cam->sees({1 + 2.8f, 0, 0}, 0.f));
  EXPECT_FALSE(cam->sees({1 + 3.f, 0, 0}, 0.1f));
  EXPECT_TRUE(cam->sees({1 + 3.f, 0, 0}, 0.3f));
  EXPECT_FALSE(cam->sees({1, 0, -12}, 1.f));  // behind
}

// A least horizontal angle keeps the sides of the view on taller screens, by
// showing more height; screens as wide or wider keep the vertical angle.
TEST(PerspectiveCameraLeastWidth, TallerScreensSeeTheSameWidthAndMoreHeight) {
  const float tanLeastHalf = 10 * kTan30 * 0.5625f / 10;  // what 9:16 shows across
  struct Screen {
    int width, height;
    float halfWidthAt10, halfHeightAt10;
  } screens[] = {
      {540, 960, 10 * kTan30 * 0.5625f, 10 * kTan30},                  // just wide enough
      {432, 960, 10 * tanLeastHalf, 10 * tanLeastHalf * 960 / 432},    // 9:20: taller view
      {960, 540, 10 * kTan30 * 960 / 540, 10 * kTan30},                // landscape: wider view
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    PlatformRuntime rt{{.dataDir = {}, .screenWidth = s.width, .screenHeight = s.height}};
    GameObject& o = rt.createObject("Camera");
    o.transform().setPosition({0, 0, -10});
    Camera* cam = o.AddComponent<Camera>();
    cam->orthographic = false;
    cam->minHorizontalFieldOfView = 2 * std::atan(tanLeastHalf) / kDegToRad - 0.01f;
    const Vec2 corner = cam->WorldToScreenPoint({s.halfWidthAt10, s.halfHeightAt10, 0});
    EXPECT_NEAR(corner.x, static_cast<float>(s.width), 1.f);
    EXPECT_NEAR(corner.y, static_cast<float>(s.height), 1.f);
    expectNear(cam->ScreenToWorldPoint(Vec2{0, 0}), {-s.halfWidthAt10, -s.halfHeightAt10, 0}, 2e-2f);
    EXPECT_NEAR(std::tan(cam->verticalFieldOfView() * 0.5f * kDegToRad) * 10, s.halfHeightAt10, 2e-2f);
  }
}

}  // namespace
}  // namespace ps
