// The engine rules that game behaviours rely on, through the real runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

// Puts small journaling behaviours into a real PlatformRuntime, steps it frame by frame and checks
// what ran, in which order and in which frame. Probes append "label.event" lines to this one
// shared journal and count their updates and fixed steps; tests then compare entries and counters
// with what 1/60 s frames should have brought. Because the journal is global, the fixture empties
// it before each test, and it registers Probe so that scene files can name it. The last part feeds
// the loader broken scenes and checks that nothing of them remains.
std::vector<std::string> journal;

// Writes what happens to it into the journal.
class Probe : public Behaviour {
 public:
  static constexpr const char* kName = "Probe";
  // Invoke, SendMessage and scene files use the string names given here, so renaming one breaks
  // the tests and JSON that spell it out. A key that isn't listed, such as "lable", is refused by
  // the scene loader.
  static void describe(Fields<Probe>& f) {
    f.field("label", &Probe::label);
    f.field("other", &Probe::other);
    f.method("Ping", &Probe::Ping);
  }
  std::string label = "p";
  Ref<GameObject> other;
  int updates = 0, fixedUpdates = 0;
  bool startsInUpdate = false;
  bool restsAfterUpdate = false;
  void wake() { setUpdating(true); }

  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override {
    ++updates;
    // The update that puts the probe to rest has already been counted, so a resting probe stays at
    // 1 and not at 0.
    if (restsAfterUpdate) setUpdating(false);
    // The exchange reads the flag and clears it in one step, so the two sequences start in a
    // single Update and not again in the next.
    if (std::exchange(startsInUpdate, false)) {
      StartCoroutine(NoTimeAtAll());
      StartCoroutine(OneFrame());
    }
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
  void Ping() { journal.push_back(label + ".Ping"); }

  // Leaves one entry before its first wait and one after each wait, so the journal shows how far
  // it got. Started between frames, it writes "half" in the 30th frame after that and "end" in the
  // 31st.
  Routine Sequence() {
    journal.push_back(label + ".seq.begin");
    co_await WaitForSeconds{0.5f};
    journal.push_back(label + ".seq.half");
    co_await NextFrame{};
    journal.push_back(label + ".seq.end");
  }
  Routine Waits(float seconds) {
    co_await WaitForSeconds{seconds};
    journal.push_back(label + ".wait.end");
  }
  // A wait of zero seconds still suspends: its entry is expected one frame later, not within the
  // call that starts it.
  Routine NoTimeAtAll() {
    co_await WaitForSeconds{0};
    journal.push_back(label + ".zero.end");
  }
  Routine OneFrame() {
    co_await NextFrame{};
    journal.push_back(label + ".frame.end");
  }
  // Stops its owner's sequences, itself among them, while it runs.
  Routine StopsItself(bool afterAResume, bool byDeactivating) {
    // Without this wait the stop happens inside StartCoroutine, during the first run; with it, the
    // stop comes while the runtime is resuming the sequence.
    if (afterAResume) co_await NextFrame{};
    if (byDeactivating)
      gameObject().SetActive(false);
    else
      StopAllCoroutines();
    journal.push_back(label + ".stop.rest");  // runs on to its next wait
    co_await NextFrame{};
    journal.push_back(label + ".stop.after");
  }
  // The other probe is touched only before the first wait, so the reference needn't stay valid
  // while this sequence is suspended.
  Routine StopsOther(Probe& other) {
    other.StopAllCoroutines();
    co_await NextFrame{};
    journal.push_back(label + ".stopper.end");
  }
  // The children are started after a wait, that is, while this sequence is itself being resumed,
  // so new waits are added in the middle of that work.
  Routine Starts(int children) {
    co_await NextFrame{};
    for (int i = 0; i < children; ++i) StartCoroutine(Child());
    co_await WaitForSeconds{0.05f};
    journal.push_back(label + ".starter.end");
  }
  Routine Child() {
    co_await NextFrame{};
    journal.push_back(label + ".child");
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    rt.registry().add<Probe>();
  }
  Probe& probe(const char* label, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(label, parent);
    Probe* p = o.AddComponent<Probe>();
    // The label is set only after AddComponent returns, so whatever a hook journals during that
    // call carries the default "p".
    p->label = label;
    return *p;
  }
  void frames(int n) {
    ps::testing::stepFrames(rt, n);
  }
  int count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/engine"}};
};

TEST_F(EngineTest, SequenceRunsAtOnceUpToItsFirstWaitThenResumesAtFrameBoundaries) {
  Probe& p = probe("a");
  frames(1);
  // No frame is stepped between this call and the next check, so "begin" must have been written
  // inside StartCoroutine itself.
  p.StartCoroutine(p.Sequence());
  EXPECT_EQ(journal.back(), "a.seq.begin");
  frames(29);  // 29 frames of 1/60 s is just short of the half second
  EXPECT_EQ(count("a.seq.half"), 0);
  frames(1);
  EXPECT_EQ(count("a.seq.half"), 1);
  EXPECT_EQ(count("a.seq.end"), 0);
  frames(1);
  EXPECT_EQ(count("a.seq.end"), 1);
}

TEST_F(EngineTest, ASequenceStartedDuringAFrameResumesInTheNextOneAtTheEarliest) {
  Probe& p = probe("a");
  frames(1);
  p.startsInUpdate = true;
  frames(1);
  // Both sequences began waiting during this frame's Update; an entry now would mean that one was
  // resumed in the frame that started it.
  EXPECT_EQ(count("a.zero.end"), 0);
  EXPECT_EQ(count("a.frame.end"), 0);
  frames(1);
  EXPECT_EQ(count("a.zero.end"), 1);
  EXPECT_EQ(count("a.frame.end"), 1);
}

TEST_F(EngineTest, ManyWaitsOfDifferentLengthsEachEndOnTime) {
  Probe& p = probe("a");
  frames(1);
  // Long waits first, short ones after them, and some in between.
  for (int i = 0; i < 150; ++i) p.StartCoroutine(p.Waits(i < 64 ? 0.5f : i < 128 ? 0.1f : 0.3f));
  // The frames add up to 4, 8, 20 and 32, or about 0.07, 0.13, 0.33 and 0.53 s. So first none has
  // ended, then the 64 waits of 0.1 s, then also the 22 of 0.3 s (i from 128 to 149), and last the
  // 64 of 0.5 s, which were started first.
  const struct {
    int frames, ended;
  } checks[] = {{4, 0}, {4, 64}, {12, 64 + 22}, {12, 150}};
  for (const auto& c : checks) {
    frames(c.frames);
    EXPECT_EQ(count("a.wait.end"), c.ended) << "after " << rt.time().frameCount << " frames";
  }
}

TEST_F(EngineTest, SequenceEndsWhenItsOwnerIsDestroyedOrItsObjectDeactivated) {
  Probe& gone = probe("gone");
  Probe& hidden = probe("hidden");
  Probe& disabled = probe("disabled");
  frames(1);
  gone.StartCoroutine(gone.Sequence());
  hidden.StartCoroutine(hidden.Sequence());
  disabled.StartCoroutine(disabled.Sequence());
  rt.Destroy(&gone.gameObject());
  hidden.gameObject().SetActive(false);
  disabled.setEnabled(false);  // only deactivating the object stops a sequence
  frames(1);
  // Activating the object again must not bring its sequence back; the 60 frames that follow would
  // be ample for the half second it had been waiting.
  hidden.gameObject().SetActive(true);
  frames(60);
  EXPECT_EQ(count("gone.seq.half"), 0);
  EXPECT_EQ(count("hidden.seq.half"), 0);
  EXPECT_EQ(count("disabled.seq.end"), 1);
}

TEST_F(EngineTest, ASequenceThatStopsItsOwnSequencesEndsAtItsNextWait) {
  for (bool afterAResume : {false, true})
    for (bool byDeactivating : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "after a resume " << afterAResume << ", by deactivating " << byDeactivating);
      // The probes of earlier rounds stay in the runtime under the same label, so the journal is
      // emptied for the counts to start from zero in each of the four cases.
      journal.clear();
      Probe& p = probe("s");
      frames(1);
      p.StartCoroutine(p.Sequence());
      p.StartCoroutine(p.StopsItself(afterAResume, byDeactivating));
      // Two frames cover the longer case: the first resumes the sequence, which then stops itself,
      // and the second is where "stop.after" would appear if it were still waiting.
      frames(2);
      // Needed for the deactivating cases: on an inactive object a missing entry would not show
      // whether the sequence had ended or was merely held back.
      p.gameObject().SetActive(true);
      frames(60);
      EXPECT_EQ(count("s.stop.rest"), 1);
      EXPECT_EQ(count("s.stop.after"), 0);
      EXPECT_EQ(count("s.seq.half"), 0);
    }
}

TEST_F(EngineTest, SequencesStartedOrStoppedMeanwhileLeaveOthersWaitsAlone) {
  Probe& starter = probe("a");
  Probe& stopped = probe("b");
  Probe& stopper = probe("c");
  frames(1);
  for (int i = 0; i < 3; ++i) stopped.StartCoroutine(stopped.Sequence());
  starter.StartCoroutine(starter.Starts(300));  // starts them while it is resumed
  // The stop runs at once, inside StartCoroutine, so the three sequences of "b" are gone before a
  // frame is stepped.
  stopper.StartCoroutine(stopper.StopsOther(stopped));
  frames(1);
  EXPECT_EQ(count("c.stopper.end"), 1);
  // The starter was resumed in this frame and started its children, whose own one-frame wait ends
  // in the next.
  EXPECT_EQ(count("a.child"), 0);
  frames(1);
  EXPECT_EQ(count("a.child"), 300);
  EXPECT_EQ(count("a.starter.end"), 0);  // waits 0.05 s from its resume
  frames(10);
  EXPECT_EQ(count("a.starter.end"), 1);
  frames(60);
  EXPECT_EQ(count("b.seq.half"), 0);
  // Finished and stopped sequences alike must leave the queue, or waits would pile up over a long
  // game.
  EXPECT_EQ(rt.routines().pending(), 0u);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Probe& p = probe("a");
  // This frame gets Start out of the way, so that only the two closing hooks can follow the
  // request in the journal.
  frames(1);
  Ref<GameObject> ref(&p.gameObject());
  rt.Destroy(ref.get());
  journal.push_back("after request");
  EXPECT_TRUE(ref);
  EXPECT_EQ(rt.Find("a"), ref.get());
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.Find("a"), nullptr);
  // Third from the end means that nothing else was journaled between the request and the two
  // hooks.
  EXPECT_EQ(journal[journal.size() - 3], "after request");
  EXPECT_EQ(journal[journal.size() - 2], "a.OnDisable");
  EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(EngineTest, DelayedDestroyWaitsForItsTime) {
  GameObject& o = rt.createObject("later");
  Ref<GameObject> ref(&o);
  rt.Destroy(&o, 1.f);
  // 59 frames make about 0.983 s, just short of the delay; the 60th completes the second.
  frames(59);
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, StartRunsBeforeTheFirstFrameInWhichTheBehaviourIsEnabled) {
  GameObject& o = rt.createObject("o");
  Probe* p = o.AddComponent<Probe>();
  p->label = "late";
  // Disabled before a frame has been stepped, so Start is still owed when the probe is enabled
  // later.
  p->setEnabled(false);
  frames(3);
  EXPECT_EQ(count("late.Start"), 0);
  EXPECT_EQ(p->updates, 0);
  p->setEnabled(true);
  frames(1);
  EXPECT_EQ(count("late.Start"), 1);
  // Start and the first Update fall in the same frame.
  EXPECT_EQ(p->updates, 1);
  frames(1);
  EXPECT_EQ(count("late.Start"), 1);
}

TEST_F(EngineTest, DisabledBehavioursAndInactiveObjectsGetNoFrameOrStepCalls) {
  Probe& off = probe("off");
  Probe& inactiveChild = probe("child", &probe("parent").gameObject());
  Probe& on = probe("on");
  frames(1);
  off.setEnabled(false);
  // Only the parent is switched off; the child must fall silent through it.
  inactiveChild.gameObject().parent()->SetActive(false);
  // The first frame has already been counted, so the checks compare with these values and not with
  // zero.
  int offU = off.updates, offF = off.fixedUpdates, childU = inactiveChild.updates;
  frames(30);
  EXPECT_EQ(off.updates, offU);
  EXPECT_EQ(off.fixedUpdates, offF);
  EXPECT_EQ(inactiveChild.updates, childU);
  // One frame before the switching and 30 after it.
  EXPECT_EQ(on.updates, 31);
  EXPECT_EQ(on.fixedUpdates, 25);  // 31 frames of 1/60 s hold 25 steps of 0.02 s
}

TEST_F(EngineTest, ABehaviourAtRestGetsNoUpdateUntilWokenWhileItsOtherHooksGoOn) {
  Probe& p = probe("rest");
  p.restsAfterUpdate = true;
  frames(31);
  EXPECT_EQ(p.updates, 1);
  EXPECT_EQ(p.fixedUpdates, 25);
  // Switched off and on, it is still at rest.
  p.setEnabled(false);
  p.setEnabled(true);
  frames(3);
  EXPECT_EQ(p.updates, 1);
  // Cleared before waking, or the first update would put the probe to rest again and the count
  // would stop at 2 instead of 3.
  p.restsAfterUpdate = false;
  p.wake();
  frames(2);
  EXPECT_EQ(p.updates, 3);
}

// Switches another behaviour off or on from its own per-frame call.
class Switcher : public Behaviour {
 public:
  static constexpr const char* kName = "Switcher";
  static void describe(Fields<Switcher>&) {}
  // Must be set before the first frame, since Update follows the pointer without a check.
  Behaviour* target = nullptr;
  bool turnOn = false;
  void Update() override { target->setEnabled(turnOn); }
};

TEST_F(EngineTest, ABehaviourSwitchedDuringTheFrameIsCalledAsItIsWhenItsTurnComes) {
  rt.registry().add<Switcher>();
  // Created before the probe on purpose of order: the test relies on the switcher's Update coming
  // first in each frame.
  Switcher* first = rt.createObject("first").AddComponent<Switcher>();
  Probe& later = probe("later");
  first->target = &later;
  frames(1);  // turned off before its turn: no call
  EXPECT_EQ(later.updates, 0);
  first->turnOn = true;
  frames(2);  // turned back on before its turn: called in that same frame
  EXPECT_EQ(later.updates, 2);
}

// The main camera is asked for many times a frame and kept between changes;
// each kind of change that can make another camera the main one is seen.
TEST_F(EngineTest, TheMainCameraIsTheFirstActiveTaggedOneAsObjectsChange) {
  auto camera = [&](const char* name) {
    GameObject& o = rt.createObject(name);
    o.setTag("MainCamera");
    return o.AddComponent<Camera>();
  };
  Camera* first = camera("First");
  EXPECT_EQ(rt.mainCamera(), first);
  Camera* second = camera("Second");
  EXPECT_EQ(rt.mainCamera(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(rt.mainCamera(), second);
  first->gameObject().SetActive(true);
  // The earlier camera takes over again as soon as it is active, so the order of the objects
  // decides and not which was activated last.
  EXPECT_EQ(rt.mainCamera(), first);
  first->gameObject().setTag("Untagged");
  EXPECT_EQ(rt.mainCamera(), second);
  rt.Destroy(&second->gameObject());
  // Destruction waits for the end of the frame, so a frame must pass before the second camera is
  // out of the running.
  frames(1);
  EXPECT_EQ(rt.mainCamera(), first);  // no tagged camera left: any camera will do
  rt.Destroy(first);
  frames(1);
  EXPECT_EQ(rt.mainCamera(), nullptr);
}

TEST_F(EngineTest, DelayedCallsRunByNameOnceOrRepeatingUntilTheOwnerGoes) {
  Probe& once = probe("once");
  Probe& rep = probe("rep");
  frames(1);
  once.Invoke("Ping", 0.25f);
  rep.InvokeRepeating("Ping", 0.1f, 0.2f);
  frames(60);
  EXPECT_EQ(count("once.Ping"), 1);
  EXPECT_EQ(count("rep.Ping"), 5);  // at 0.1, 0.3, 0.5, 0.7, 0.9 s
  rt.Destroy(&rep.gameObject());
  // Another second would hold about five more calls if the repetition outlived its owner.
  frames(60);
  EXPECT_EQ(count("rep.Ping"), 5);
}

TEST_F(EngineTest, ReferencesToDestroyedObjectsReadAsNone) {
  Probe& a = probe("a");
  Ref<Probe> component(&a);
  Ref<GameObject> object(&a.gameObject());
  rt.Destroy(object.get());
  frames(1);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_EQ(object.get(), nullptr);
  // A new object may reuse the slot; the old reference still reads as none.
  GameObject& b = rt.createObject("b");
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_NE(Ref<GameObject>(&b).get(), nullptr);
}

TEST_F(EngineTest, CloneKeepsValuesAndPointsInnerReferencesAtTheClone) {
  GameObject& root = rt.createObject("root");
  GameObject& kid = rt.createObject("kid", &root);
  GameObject& outsider = rt.createObject("outsider");
  Probe* p = root.AddComponent<Probe>();
  // As the label changes after AddComponent, an Awake journaled during that call reads "p.Awake"
  // and doesn't add to the "orig.Awake" counted below.
  p->label = "orig";
  // This target lies inside the cloned tree, so the copy must point at its own child; the outsider
  // set below lies outside it and stays shared.
  p->other = &kid;
  Probe* q = kid.AddComponent<Probe>();
  q->other = &outsider;
  GameObject* copy = rt.Instantiate(root, Vec3{3, 4, 0});
  auto* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->label, "orig");
  EXPECT_EQ(cp->other.get(), copy->child(0));
  EXPECT_EQ(copy->child(0)->GetComponent<Probe>()->other.get(), &outsider);
  // The child was never moved from its parent, so it lands at the x of 3 given for the root.
  EXPECT_FLOAT_EQ(copy->child(0)->transform().position().x, 3.f);
  EXPECT_EQ(count("orig.Awake"), 1);  // the clone is awake, with its values, on return
}

TEST_F(EngineTest, SceneLoadKeepsOnlyPersistentObjectsAndStartsTheNewScene) {
  rt.loadSceneNow(PINSLING_TEST_DATA "/engine/scenes/two.json");
  GameObject* keep = rt.Find("First");
  ASSERT_NE(keep, nullptr);
  rt.DontDestroyOnLoad(*keep);
  // The same scene is loaded again and brings a new "Second", so a lookup by name couldn't tell
  // old from new; this reference can.
  Ref<GameObject> second(rt.Find("Second"));
  rt.LoadScene(PINSLING_TEST_DATA "/engine/scenes/two.json");
  frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(rt.FindGameObjectsWithTag("Pair").size(), 3u);  // the kept one and the two new ones
  EXPECT_EQ(rt.activeSceneName(), "two");
}

TEST_F(EngineTest, SendMessageCallsTheNamedMethodOnTheNamedObject) {
  // The helper uses its argument both as object name and as label, so the message goes to "Target"
  // and the journal says "Target.Ping".
  probe("Target");
  EXPECT_TRUE(rt.SendMessage("Target", "Ping"));
  EXPECT_FALSE(rt.SendMessage("Nobody", "Ping"));
  EXPECT_EQ(count("Target.Ping"), 1);
}

// Bad scene data is refused with one message naming file, object and field.
struct BadScene {
  // Serves as file name and as test name, so it may hold only letters, digits and underscores, as
  // GoogleTest demands.
  const char* name;
  const char* json;
  const char* mentions;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadScene& b, std::ostream* os) { *os << b.name; }

// The engine fixture matters here: without its registration of Probe, the cases about Probe's
// fields would fail earlier, on an unknown component type.
class BadSceneTest : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, IsRefusedWithAMessageNamingThePlace) {
  const ps::testing::TempFolder dir{"pinsling-bad-scene"};
  std::filesystem::path file = dir / (std::string(GetParam().name) + ".json");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader reads it.
  std::ofstream(file) << GetParam().json;
  std::size_t before = rt.objectCount();
  try {
    rt.loadSceneNow(file.string());
    // FAIL leaves the test function, so the checks after the catch run only when a SceneError was
    // caught.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(file.string()), std::string::npos) << m;
    EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
  }
  // An equal count shows that objects built before the error was met, such as "A" around a bad
  // child "B", are not left behind.
  EXPECT_EQ(rt.objectCount(), before);
  EXPECT_TRUE(journal.empty());  // nothing half-loaded ran
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneTest,
    ::testing::Values(
        BadScene{"malformed", R"({"objects": [ {"name": "A",  )", "not valid JSON"},
        BadScene{"unknown_component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "object \"A\": components: unknown component type \"Nope\""},
        BadScene{"unknown_field",
                 R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "lable": "x"}]}]}]})",
                 "object \"A/B\": Probe.lable: unknown field"},
        BadScene{"wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": 3}]}]})",
                 "Probe.label: expected a string, found 3"},
        BadScene{"dangling_reference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "A/Ghost"}]}]})",
                 "Probe.other: refers to \"A/Ghost\""},
        BadScene{"missing_template", R"({"objects": [{"template": "NoSuchThing"}]})", "NoSuchThing"},
        BadScene{"bad_position", R"({"objects": [{"name": "A", "position": [1]}]})", "position: expected [x, y]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
