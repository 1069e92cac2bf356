// Animation controllers through the real runtime and real scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

// Stands in for the user-interface labels: a part that is tinted only
// through Tintable.
class TestLabel : public Component, public Tintable {
 public:
  // The registry added to in SetUp is how scene files get this part; describe lists no fields, so
  // a scene cannot set the colour and it starts white, alpha 1, until a track tints it.
  static constexpr const char* kName = "TestLabel";
  static void describe(Fields<TestLabel>&) {}
  Color color = Color::white();
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

// Each test gets its own runtime, loads a small scene by bare name, steps whole frames and then
// reads poses back through paths such as "Rig/Arm/Hand". The helpers look the object up again on
// each call, so no pointer is kept across a scene load.
class AnimatorTest : public ::testing::Test {
 protected:
  // The type has to be registered before a scene that uses it loads, so this happens here and not
  // in the tests.
  void SetUp() override { rt.registry().add<TestLabel>(); }
  void load(const std::string& scene) { rt.loadSceneNow(PINSLING_TEST_DATA "/animation/scenes/" + scene + ".json"); }
  void frames(int n) {
    ps::testing::stepFrames(rt, n);
  }
  // "Root/Child", active or not.
  GameObject& object(const std::string& path) {
    // Only roots are compared with the path; the rest of it goes to findChild. For "Rig/Arm/Hand"
    // the root "Rig" matches the start and is asked for "Arm/Hand". If that root has no such child
    // the loop goes on, as another root may share the name.
    for (const auto& o : rt.sceneObjects()) {
      if (o->parent()) continue;
      if (o->name() == path) return *o;
      // rfind with position 0 is a starts-with test. The added slash keeps a root "Rig" from
      // claiming a path such as "Rigging/Arm".
      if (path.rfind(o->name() + "/", 0) == 0)
        if (GameObject* hit = o->findChild(path.substr(o->name().size() + 1))) return *hit;
    }
    // The failure is recorded with the path, and the throw then ends the test, since a function
    // that returns a reference has nothing to give back.
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("no object " + path);
  }
  Animator& animator(const std::string& path) { return *object(path).GetComponent<Animator>(); }
  float x(const std::string& path) { return object(path).transform().localPosition().x; }
  float y(const std::string& path) { return object(path).transform().localPosition().y; }
  float scale(const std::string& path) { return object(path).transform().localScale().x; }
  Color color(const std::string& path) { return object(path).GetComponent<SpriteRenderer>()->color; }
  int errorsMentioning(const std::string& text) {
    int n = 0;
    // Each entry adds 1 or 0: it must be at error level and hold the text, so a warning with the
    // same words does not count.
    for (const auto& e : rt.log().entries()) n += e.level == LogLevel::Error && e.text.find(text) != std::string::npos;
    return n;
  }

  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/animation"}};
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndOneNoTransitionTakesStaysSetUntilReset) {
  load("examples");
  Animator& panel = animator("InfoPanel");
  frames(1);
  EXPECT_EQ(panel.currentStateName(), "UIInfoPanelHidden");
  // The trigger is set, not dropped: it stays pending through the ten frames and is taken later,
  // as soon as a state with a way out on Down is entered.
  panel.SetTrigger("Down");  // nothing leaves the hidden state on Down
  frames(10);
  EXPECT_EQ(panel.currentStateName(), "UIInfoPanelHidden");

  rt.SendMessage("InfoPanel", "SetTrigger", "Up");  // as a button bound in the scene calls it
  frames(1);
  EXPECT_EQ(panel.currentStateName(), "UIInfoPanelUp");
  frames(1);
  EXPECT_EQ(panel.currentStateName(), "UIInfoPanelDown") << "the Down set while hidden was still waiting";

  panel.SetTrigger("Up");
  // The slide lasts 30 frames (half a second at 60 a second), so 40 leave it finished and holding
  // its last pose.
  frames(40);
  EXPECT_TRUE(panel.IsInState("UIInfoPanelUp"));
  EXPECT_NEAR(y("InfoPanel"), 0.f, 1e-4f);
  EXPECT_NEAR(color("InfoPanel").a, 1.f, 1e-4f);

  panel.SetTrigger("Up");  // unused while up: it would send the panel straight back up
  // Without this reset the pending Up would be taken right after the panel reached the down state,
  // just as the early Down was above, and the checks after 40 frames would find it up again.
  panel.ResetTrigger("Up");
  panel.SetTrigger("Down");
  frames(40);
  EXPECT_TRUE(panel.IsInState("UIInfoPanelDown"));
  EXPECT_NEAR(y("InfoPanel"), -6.f, 1e-4f);
  EXPECT_NEAR(color("InfoPanel").a, 0.f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToTheStartOfAStateAndShowsItAtOnce) {
  load("examples");
  Animator& panel = animator("InfoPanel");
  panel.Play("UIInfoPanelUp");  // before Start: Start keeps it instead of entering the default
  frames(1);
  EXPECT_TRUE(panel.IsInState("UIInfoPanelUp"));
  // One frame of 1/60 s in a clip of half a second is 1/30 of a pass. The value also shows that
  // Start did not begin the state again or skip the frame.
  EXPECT_NEAR(panel.normalizedTime(), 1.f / 30, 1e-4f);

  panel.Play("UIInfoPanelDown");
  EXPECT_TRUE(panel.IsInState("UIInfoPanelDown"));
  EXPECT_EQ(panel.normalizedTime(), 0.f);
  EXPECT_NEAR(y("InfoPanel"), 0.f, 1e-4f);  // the down slide starts up, not where the panel was
  EXPECT_NEAR(color("InfoPanel").a, 1.f, 1e-4f);
  frames(15);
  EXPECT_NEAR(panel.normalizedTime(), 0.5f, 1e-4f);
  // Playing the state that is already running restarts it: the time goes from 0.5 back to 0 with
  // no frame in between.
  panel.Play("UIInfoPanelDown");
  EXPECT_EQ(panel.normalizedTime(), 0.f);

  // An unknown name leaves the current state playing and logs one error that names the object and
  // the state asked for.
  panel.Play("Nope");
  EXPECT_TRUE(panel.IsInState("UIInfoPanelDown"));
  EXPECT_EQ(errorsMentioning("Animator on \"InfoPanel\": Play: no state \"Nope\""), 1);
}

TEST_F(AnimatorTest, AStateWithoutATriggeredWayOutMovesOnWhenItsClipEndsInItsLastPose) {
  load("examples");
  Animator& star = animator("WinPanel/Star");
  star.setEnabled(true);
  // One frame short of the pop's 30, to pin the change of state to the exact frame.
  frames(29);
  EXPECT_TRUE(star.IsInState("StarPop"));
  frames(1);  // 30 frames: the half second of the pop is over
  EXPECT_TRUE(star.IsInState("StarShine"));
  // The shine does not touch the scale or the turn: they stay as the pop ended.
  EXPECT_NEAR(scale("WinPanel/Star"), 1.f, 1e-5f);
  EXPECT_NEAR(object("WinPanel/Star").transform().localRotation().zDegrees(), 0.f, 1e-3f);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAroundAndKeepsCountingPasses) {
  load("examples");
  Animator& platform = animator("Platform");
  struct At {
    int frame;
    float x;
  };
  int done = 0;
  // One pass is 240 frames: from -2 to 2 in the first 120 and back in the next 120. Frame 390 is
  // 150 into the second pass, 30 frames into the way back, so x is 2 - 4 * 30 / 120 = 1.
  for (At at : {At{60, 0}, At{120, 2}, At{180, 0}, At{240, -2}, At{300, 0}, At{390, 1}}) {
    // The frames in the table count from the load, so only the difference is stepped; the entries
    // must stay in rising order.
    frames(at.frame - done);
    done = at.frame;
    SCOPED_TRACE("frame " + std::to_string(at.frame));
    EXPECT_NEAR(x("Platform"), at.x, 1e-3f);
    // The kinematic body follows the animated transform, a frame or two behind.
    EXPECT_NEAR(object("Platform").GetComponent<Rigidbody2D>()->position().x, at.x, 0.1f);
  }
  EXPECT_TRUE(platform.IsInState("MovingPlatform"));
  // The whole passes are kept in the number: 390 / 240 = 1.625, one full pass and five eighths of
  // the next.
  EXPECT_NEAR(platform.normalizedTime(), 390.f / 240, 1e-4f);
}

TEST_F(AnimatorTest, TracksInterpolateBetweenKeysHoldOutsideThemAndStepForActive) {
  load("tracks");
  // A frame runs first so that the animator has started; Play then shows the pose at time 0 at
  // once, which the frame 0 cases below rely on.
  frames(1);
  animator("Rig").Play("All");
  using Read = std::function<float()>;
  auto pos = [&](const char* path, int axis) -> Read {
    // The inner lambda copies path and axis, because they are parameters of the outer one and are
    // gone by the time the reader is called. The object is looked up at each read, so the value is
    // the one of that frame.
    return [=, this] {
      Vec3 p = object(path).transform().localPosition();
      return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
  };
  auto scl = [&](const char* path, int axis) -> Read {
    return [=, this] {
      Vec3 s = object(path).transform().localScale();
      return axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    };
  };
  // Each name used in the cases below maps to a function that reads the live value. Caption has
  // both a sprite and a label, read separately, to show that one alpha track tints both.
  std::map<std::string, Read> read{
      {"Rig.x", pos("Rig", 0)},
      {"Rig.y", pos("Rig", 1)},
      {"Rig.z", pos("Rig", 2)},
      {"Rig.scaleY", scl("Rig", 1)},
      {"Rig.scaleZ", scl("Rig", 2)},
      {"Arm.x", pos("Rig/Arm", 0)},
      {"Arm.y", pos("Rig/Arm", 1)},
      {"Arm.z", pos("Rig/Arm", 2)},
      {"Arm.rotation", [this] { return object("Rig/Arm").transform().localRotation().zDegrees(); }},
      {"Hand.x", pos("Rig/Arm/Hand", 0)},
      {"Hand.scaleY", scl("Rig/Arm/Hand", 1)},
      {"Hand.scaleZ", scl("Rig/Arm/Hand", 2)},
      {"Lamp.r", [this] { return color("Rig/Lamp").r; }},
      {"Lamp.b", [this] { return color("Rig/Lamp").b; }},
      {"Lamp.a", [this] { return color("Rig/Lamp").a; }},
      {"Caption.sprite.a", [this] { return color("Rig/Caption").a; }},
      {"Caption.sprite.g", [this] { return color("Rig/Caption").g; }},
      {"Caption.label.a", [this] { return object("Rig/Caption").GetComponent<TestLabel>()->color.a; }},
      {"Flag.active", [this] { return object("Rig/Flag").activeSelf() ? 1.f : 0.f; }},
  };
  // One expected value at one moment. Cases run in the order written within a single playback, so
  // frame may repeat but must not fall.
  struct Case {
    int frame;  // of 1/60 s after Play
    const char* what;
    float expected;
  };
  // Most tracks are linear: Rig.x reaches 0.5 at frame 15, a quarter of the way to 2. The smooth
  // Hand.x at frame 45 has t = 0.75, so 3 * 0.5625 - 2 * 0.421875 = 0.84375.
  const Case cases[] = {
      // Play shows the start at once.
      {0, "Rig.x", 0}, {0, "Rig.z", 0}, {0, "Flag.active", 0},
      // Before a track's first key its value holds; parts a track leaves alone stay.
      {0, "Arm.y", 1}, {0, "Arm.x", 0}, {0, "Arm.z", 3},
      {15, "Rig.x", 0.5f}, {15, "Rig.y", 1}, {15, "Rig.z", -0.25f},
      {15, "Hand.x", 0.15625f},  // smooth: 3t² - 2t³ at a quarter
      {15, "Lamp.r", 0.75f}, {15, "Lamp.b", 0.25f},
      {15, "Lamp.a", 1},  // the later alpha track holds its first key over the colour's alpha
      {15, "Caption.sprite.a", 0.5f}, {15, "Caption.label.a", 0.5f}, {15, "Caption.sprite.g", 1},
      {15, "Flag.active", 0},
      {30, "Rig.scaleY", 2}, {30, "Rig.scaleZ", 1},  // a number scales x and y
      {30, "Arm.rotation", 45}, {30, "Hand.x", 0.5f},
      {30, "Hand.scaleY", 5}, {30, "Hand.scaleZ", 4},  // two keys at one time: the later wins from then on
      {30, "Flag.active", 1},
      {45, "Hand.x", 0.84375f}, {45, "Flag.active", 1},
      {60, "Arm.y", 2}, {60, "Flag.active", 0},
      // After a track's last key its value holds.
      {90, "Rig.x", 2}, {90, "Rig.z", -1}, {90, "Lamp.b", 1}, {90, "Lamp.a", 0.75f}, {90, "Caption.label.a", 0},
      {150, "Arm.y", 3}, {150, "Lamp.a", 0.5f}, {150, "Flag.active", 0},
  };
  int done = 0;
  for (const Case& c : cases) {
    // Cases that share a frame step by 0 here and so read the same pose.
    frames(c.frame - done);
    done = c.frame;
    // at() throws for a name that is not in the map, so a misspelt case fails the test instead of
    // adding an empty reader.
    EXPECT_NEAR(read.at(c.what)(), c.expected, 1e-3f) << c.what << " at frame " << c.frame;
  }
}

TEST_F(AnimatorTest, SwitchedOffItHoldsStillAndSwitchedOnAgainItContinues) {
  load("examples");
  Animator& platform = animator("Platform");
  frames(60);
  ASSERT_NEAR(x("Platform"), 0.f, 1e-3f);
  platform.setEnabled(false);
  object("Platform").transform().setLocalPosition({5, 1, 0});  // nothing puts it back while off
  frames(60);
  EXPECT_EQ(x("Platform"), 5.f);
  // The 60 frames while switched off did not count: the time is still 60 / 240 = 0.25.
  EXPECT_NEAR(platform.normalizedTime(), 0.25f, 1e-4f);
  platform.setEnabled(true);
  frames(60);
  // 60 frames before the pause and 60 after it make 120, the far end of the path at x = 2.
  EXPECT_NEAR(x("Platform"), 2.f, 1e-3f);

  // Hiding the whole object must pause it in the same way as switching off the component: 120
  // frames plus the 60 after it is shown give 180, where x is 0 again.
  object("Platform").SetActive(false);
  frames(30);
  object("Platform").SetActive(true);
  frames(60);
  EXPECT_NEAR(x("Platform"), 0.f, 1e-3f);  // three seconds of play in all
}

TEST_F(AnimatorTest, AStateThatPlaysOnEnableStartsOverEachTimeItIsSwitchedOn) {
  load("examples");
  Animator& star = animator("WinPanel/Star");
  frames(10);
  EXPECT_EQ(scale("WinPanel/Star"), 0.f);  // switched off in the scene, it leaves the star hidden
  star.setEnabled(true);
  // Past the 30 frames of the pop, so the star is in its second state and a restart can be told
  // from a continuation.
  frames(45);
  ASSERT_TRUE(star.IsInState("StarShine"));

  star.setEnabled(false);
  frames(5);
  star.setEnabled(true);
  // No frame is stepped between switching on and these checks, so the restart and its first pose
  // must come from setEnabled itself.
  EXPECT_TRUE(star.IsInState("StarPop"));
  EXPECT_EQ(star.normalizedTime(), 0.f);
  EXPECT_EQ(scale("WinPanel/Star"), 0.f);  // at once, not a frame of the old pose first
  frames(15);
  // Halfway through the pop the scale is above its final 1, so this value cannot be mistaken for
  // the end pose.
  EXPECT_NEAR(scale("WinPanel/Star"), 1.25f, 1e-3f);

  // Showing the panel again after hiding it works the same way.
  frames(45);
  object("WinPanel").SetActive(false);
  frames(5);
  object("WinPanel").SetActive(true);
  EXPECT_TRUE(star.IsInState("StarPop"));
  EXPECT_EQ(scale("WinPanel/Star"), 0.f);
}

TEST_F(AnimatorTest, RemovedItLeavesTheObjectWhereItIs) {
  load("examples");
  frames(30);
  // The removal is asked for here but the animator still plays during the next frame, which is why
  // the position below is worked out with 31 frames and not 30.
  rt.Destroy(&animator("Platform"));
  frames(1);
  ASSERT_EQ(object("Platform").GetComponent<Animator>(), nullptr);
  float stoppedAt = x("Platform");
  // The first leg goes from -2 to 0 in 60 frames: after 31 of them x is -2 + 62 / 60, about
  // -0.967.
  EXPECT_NEAR(stoppedAt, -2.f + 2.f * 31 / 60, 1e-3f);
  frames(60);
  EXPECT_EQ(x("Platform"), stoppedAt);
}

TEST_F(AnimatorTest, OnceItsValuesStopChangingItNoLongerMovesTheTransform) {
  // Otherwise a body on a panel that has slid into place would be teleported
  // (and kept awake) every step.
  load("examples");
  animator("InfoPanel").SetTrigger("Up");
  frames(40);
  // The pose version is compared and not the position, since writing the same position again would
  // not show in the position itself.
  uint64_t settled = object("InfoPanel").transform().poseVersion();
  frames(10);
  EXPECT_EQ(object("InfoPanel").transform().poseVersion(), settled);
}

TEST_F(AnimatorTest, OnRealTimeItKeepsPlayingWhileTheGameIsPaused) {
  load("examples");
  frames(1);
  float platformX = x("Platform");
  // With the time scale at 0 the game's clock stands still. The platform runs on that clock and
  // must stay put, while the panel must finish its slide.
  rt.time().timeScale = 0;
  animator("InfoPanel").SetTrigger("Up");
  // One frame more than the 30 of the slide.
  frames(31);
  EXPECT_TRUE(animator("InfoPanel").IsInState("UIInfoPanelUp"));
  EXPECT_NEAR(y("InfoPanel"), 0.f, 1e-4f);
  EXPECT_EQ(x("Platform"), platformX);
}

TEST_F(AnimatorTest, ACloneAnimatesItsOwnChildren) {
  load("tracks");
  frames(1);
  GameObject* copy = rt.Instantiate(object("Rig"), Vec3{0, 0, 0});
  // The copy is played before it has run a frame, so its tracks must already find the copy's own
  // children and not those of the original.
  copy->GetComponent<Animator>()->Play("All");
  frames(30);
  EXPECT_NEAR(copy->findChild("Arm/Hand")->transform().localPosition().x, 0.5f, 1e-3f);
  // The original was never told to play "All", so its hand stays at 0 and its state is still the
  // default.
  EXPECT_EQ(x("Rig/Arm/Hand"), 0.f);
  EXPECT_TRUE(animator("Rig").IsInState("Rest"));
}

TEST_F(AnimatorTest, TargetsMissingAtStartAreReportedOnceNamingTheObjectAndState) {
  load("start_problems");
  // Many frames, so that a problem reported again in each one would push the counts below over 1.
  frames(30);
  EXPECT_EQ(errorsMentioning("Animator on \"Door\": state \"Open\": no object \"Hinge\" below it for its rotation track"), 1);
  EXPECT_EQ(errorsMentioning("Animator on \"Door\": state \"Open\": \"Door/Panel\" has nothing to tint"), 1);
  // The two messages above are all there is: no other track or state of the scene complains.
  EXPECT_EQ(errorsMentioning("Animator"), 2);
  EXPECT_NEAR(x("Door/Panel"), 1.f, 1e-3f);  // the track that can play still does
}

// Bad animation data is refused when the scene loads, naming file, object
// and field.
struct BadData {
  // Serves as the scene's file name and as the test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  const char* animator;  // the Animator's fields, inside {"type": "Animator", ...}
  // A piece of the expected message, chosen to include the path to the faulty field, such as the
  // track and key index.
  const char* mentions;
};

class BadAnimationTest : public AnimatorTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadAnimationTest, IsRefusedWithAMessageNamingTheField) {
  const ps::testing::TempFolder dir{"pinsling-bad-animation"};
  std::filesystem::path file = dir / (std::string(GetParam().name) + ".json");
  // The stream is a temporary, closed at the end of this statement, so the whole text is in the
  // file before the scene is loaded.
  std::ofstream(file) << R"({"objects": [{"name": "Panel", "children": [{"name": "Frame"}], "components": [)"
                      << R"({"type": "Animator", )" << GetParam().animator << "}]}]}";
  try {
    rt.loadSceneNow(file.string());
    // Reached only if the load did not throw. FAIL returns from the test, so the object count
    // below is not checked then.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    std::string m = e.what();
    // The message must start from the file, then the object, then the component; the case's own
    // text is looked for separately.
    EXPECT_NE(m.find(file.string() + ": object \"Panel\": Animator"), std::string::npos) << m;
    EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
  }
  // A refused scene leaves nothing behind, not even Panel or the child Frame that came before the
  // bad component.
  EXPECT_EQ(rt.objectCount(), 0u);
}

// A correct state for cases whose fault lies elsewhere, in a transition, a default or a repeated
// name. It is a macro because adjacent string literals join at compile time into the one const
// char* that BadData holds; a variable could not be joined that way.
#define UP_STATE R"({"name": "Up", "clip": {"length": 1, "tracks": [{"property": "positionY", "keys": [[0, 0], [1, 2]]}]}})"

INSTANTIATE_TEST_SUITE_P(
    Errors, BadAnimationTest,
    ::testing::Values(
        BadData{"unknown_property",
                R"("states": [{"name": "Up", "clip": {"tracks": [{"property": "posY", "keys": [[0, 1]]}]}}])",
                R"(Animator.states: state "Up": clip: tracks[0]: property: expected one of "position", )"},
        BadData{"keys_out_of_order",
                R"("states": [{"name": "Up", "clip": {"tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0], [0.25, 1]]}]}}])",
                "state \"Up\": clip: tracks[0]: keys[2]: time 0.25 comes before the previous key's"},
        BadData{"key_of_another_form",
                R"("states": [{"name": "Up", "clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [0, 1, 2]]]}]}}])",
                "tracks[0]: keys[1]: holds 3 numbers where the first key holds 2"},
        BadData{"wrong_value",
                R"("states": [{"name": "Up", "clip": {"tracks": [{"property": "active", "keys": [[0, 1]]}]}}])",
                "tracks[0]: keys[0]: expected true or false, found 1"},
        BadData{"unknown_track_key",
                R"("states": [{"name": "Up", "clip": {"tracks": [{"target": "Frame", "prop": "alpha", "keys": [[0, 1]]}]}}])",
                "tracks[0]: unknown key \"prop\""},
        BadData{"transition_to_nothing",
                R"("states": [)" UP_STATE R"(], "transitions": [{"from": "Up", "to": "Dwn", "trigger": "Down"}])",
                R"(Animator: transitions[0].to: no state "Dwn" (the states are "Up"))"},
        BadData{"transition_from_nothing",
                R"("states": [)" UP_STATE R"(], "transitions": [{"from": "Upp", "to": "Up", "trigger": "Up"}])",
                R"(transitions[0].from: no state "Upp")"},
        BadData{"unknown_default_state", R"("states": [)" UP_STATE R"(], "defaultState": "Down")",
                R"(Animator: defaultState: no state "Down")"},
        BadData{"two_states_of_one_name", R"("states": [)" UP_STATE ", " UP_STATE "]",
                R"(states[1] "Up": a second state of that name)"},
        BadData{"switching_itself_off",
                R"("states": [{"name": "Hide", "clip": {"tracks": [{"property": "active", "keys": [[0, false]]}]}}])",
                R"(states[0] "Hide": clip.tracks[0]: an "active" track cannot switch the animator's own object)"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef UP_STATE

}  // namespace
}  // namespace ps
