// OnBecameInvisible: heard once when an object that was in the main camera's
// view leaves it, never by one that was not seen; worked out without drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

// Counts the calls that reach one object. The fixture registers the type and the tests read
// `heard` straight from the component.
class GoneCounter : public Behaviour {
 public:
  static constexpr const char* kName = "GoneCounter";
  static void describe(Fields<GoneCounter>&) {}
  int heard = 0;
  void OnBecameInvisible() override { ++heard; }
};

class Visibility : public ::testing::Test {
 protected:
  // The screen is 540 wide and 960 high, so a view is 0.5625 times as wide as it is high. The
  // sideways distances in the tests rest on this: a flat camera of half height 5 sees 5 x 0.5625 =
  // 2.81 to each side. A change of size here moves those edges.
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/render3d", .screenWidth = 540, .screenHeight = 960}};
  Camera* cam = nullptr;

  void SetUp() override {
    rt.registry().add<GoneCounter>();
    GameObject& c = rt.createObject("Camera");
    c.setTag("MainCamera");
    c.transform().setPosition({0, 0, -10});
    cam = c.AddComponent<Camera>();
    cam->orthographic = false;
  }
  // The object listens but has nothing to show; the test adds the part whose visibility it is
  // about.
  GameObject& watched(Vec3 at) {
    GameObject& o = rt.createObject("Watched");
    o.transform().setPosition(at);
    o.AddComponent<GoneCounter>();
    return o;
  }
  static int heard(GameObject& o) { return o.GetComponent<GoneCounter>()->heard; }
  void frames(int n = 1) { ps::testing::stepFrames(rt, n); }
};

// Far to the side of a camera at z = -10: out of its view.
constexpr Vec3 kOutOfView{40, 0, 0};

struct PartCase {
  const char* name;
  std::function<void(GameObject&, Runtime&)> add;
};

class VisibilityOfEachPart : public Visibility, public ::testing::WithParamInterface<PartCase> {};

// Visibility is compared from frame to frame, so each move is followed by at least one step. The
// count goes 0 while in view, 1 on the first frame outside, still 1 after five more frames there,
// and 2 once the object has been back in view for a while and left again.
TEST_P(VisibilityOfEachPart, LeavingTheViewIsHeardOnceAndComingBackArmsItAgain) {
  GameObject& o = watched({0, 0, 0});
  GetParam().add(o, rt);
  frames(3);
  EXPECT_EQ(heard(o), 0);
  o.transform().setPosition(kOutOfView);
  frames(1);
  EXPECT_EQ(heard(o), 1);
  frames(5);
  EXPECT_EQ(heard(o), 1);
  o.transform().setPosition({0, 1, 0});
  frames(2);
  o.transform().setPosition(kOutOfView);
  frames(2);
  EXPECT_EQ(heard(o), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, VisibilityOfEachPart,
    ::testing::Values(PartCase{"MeshRenderer", [](GameObject& o, Runtime&) { o.AddComponent<MeshRenderer>(); }},
                      PartCase{"TextMesh", [](GameObject& o, Runtime&) { o.AddComponent<TextMesh>()->text = "7"; }},
                      PartCase{"SpriteRenderer",
                               [](GameObject& o, Runtime& rt) {
                                 o.AddComponent<SpriteRenderer>()->sprite = rt.assets().sprite("green.png");
                               }},
                      PartCase{"LocalLine",
                               [](GameObject& o, Runtime&) {
                                 auto* l = o.AddComponent<LineRenderer>();
                                 // Points in the object's own space move with it, so at x = 40 the
                                 // line runs from 39 to 41, out of view. In world space it would
                                 // stay at the origin and the object would still be seen.
                                 l->useWorldSpace = false;
                                 l->positions = {{-1, 0, 0}, {1, 0, 0}};
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Visibility, AnObjectNeverSeenHearsNothing) {
  GameObject& o = watched(kOutOfView);
  o.AddComponent<MeshRenderer>();
  frames(3);
  // From x = 40 to x = 80, both out of view: moving alone must not count as leaving.
  o.transform().setPosition(kOutOfView * 2.f);
  frames(3);
  EXPECT_EQ(heard(o), 0);
}

TEST_F(Visibility, OnePartStillInViewKeepsTheObjectSeen) {
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  auto* line = o.AddComponent<LineRenderer>();  // in world space: stays where it is
  line->positions = {{0, 0, 0}, {1, 0, 0}};
  frames(2);
  o.transform().setPosition(kOutOfView);
  frames(2);
  EXPECT_EQ(heard(o), 0);
  // The box is already outside and the line was the last part in view, so moving its points is
  // enough to make the object leave, though the object itself stays where it is.
  line->positions = {kOutOfView, kOutOfView + Vec3{1, 0, 0}};
  frames(1);
  EXPECT_EQ(heard(o), 1);
}

TEST_F(Visibility, BigEnoughToReachIntoTheViewIsStillSeen) {
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  frames(1);
  // The right side of the view at depth 10 is x = 3.25.
  o.transform().setPosition({5, 0, 0});
  // At scale 4 the box spans x = 3 to 7, so its near side is inside 3.25 although its centre is
  // not. At scale 1 it spans 4.5 to 5.5 and is wholly outside.
  o.transform().setLocalScale({4, 4, 4});
  frames(1);
  EXPECT_EQ(heard(o), 0);
  o.transform().setLocalScale({1, 1, 1});
  frames(1);
  EXPECT_EQ(heard(o), 1);
}

TEST_F(Visibility, MovingBehindTheCameraLeavesTheView) {
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  frames(1);
  // Ten units behind the camera and still on its axis, so only the depth tells that it is out of
  // view.
  o.transform().setPosition({0, 0, -20});
  frames(1);
  EXPECT_EQ(heard(o), 1);
}

TEST_F(Visibility, TheFlatCameraWatchesItsRectangle) {
  cam->orthographic = true;  // half height 5: 2.81 to each side; the box reaches 0.87 out
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  frames(1);
  // 3.8 - 0.87 = 2.93, just past the flat edge at 2.81. The perspective view reaches 3.25 at this
  // depth and would still show the box, so the test also tells the two kinds of camera apart.
  o.transform().setPosition({3.8f, 0, 0});
  frames(1);
  EXPECT_EQ(heard(o), 1);
}

// Whether anyone listens is kept as listeners go live and not live, and
// whether an object listens is settled again each frame.
TEST_F(Visibility, AListenerSwitchedOffAndOnOrAddedLaterStillHears) {
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  GameObject& other = watched(kOutOfView);  // after it in scene order: switched off, it leaves a hole
  GameObject& plain = rt.createObject("Plain");
  plain.AddComponent<MeshRenderer>();
  frames(1);
  auto* counter = o.GetComponent<GoneCounter>();
  counter->setEnabled(false);
  frames(1);
  counter->setEnabled(true);
  frames(1);
  other.GetComponent<GoneCounter>()->setEnabled(false);
  frames(1);
  o.transform().setPosition(kOutOfView);
  frames(1);
  EXPECT_EQ(heard(o), 1);

  // The object was in view before anyone on it listened. One frame with the new listener comes
  // before the move, so that there is a seen state to leave.
  auto* late = plain.AddComponent<GoneCounter>();
  frames(1);
  plain.transform().setPosition(kOutOfView);
  frames(1);
  EXPECT_EQ(late->heard, 1);
}

TEST_F(Visibility, ASceneLoadForgetsWhatTheOldOneSaw) {
  GameObject& o = watched({0, 0, 0});
  o.AddComponent<MeshRenderer>();
  rt.DontDestroyOnLoad(o);
  frames(1);
  rt.loadSceneNow("lit_box");
  // The object outlives the load and is moved before any frame of the new scene runs, so being
  // seen in the old scene is all that could make it hear something.
  o.transform().setPosition(kOutOfView);
  frames(2);
  EXPECT_EQ(heard(o), 0);
}

}  // namespace
}  // namespace ps
