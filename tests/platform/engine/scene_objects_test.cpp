// The runtime's list of scene objects as objects come and go: the survivors
// keep the order they were made in, whatever order the others went in; the
// hooks of an unload see only live objects, and what they make stays; a
// scene's references find their objects however many refer to them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

std::vector<std::string> updates;

class Marker : public Behaviour {
 public:
  static constexpr const char* kName = "Marker";
  static void describe(Fields<Marker>& f) { f.field("other", &Marker::other); }
  Ref<GameObject> other;
  std::function<void(Marker&)> onDestroy;
  void Update() override { updates.push_back(gameObject().name()); }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class SceneObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    updates.clear();
    rt.registry().add<Marker>();
  }
  Marker& make(const std::string& name) {
    GameObject& o = rt.createObject(name);
    o.setTag("Kept");
    return *o.AddComponent<Marker>();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& o : rt.sceneObjects()) out.push_back(o->name());
    return out;
  }
  std::vector<std::string> tagged() {
    std::vector<std::string> out;
    for (GameObject* o : rt.FindGameObjectsWithTag("Kept")) out.push_back(o->name());
    return out;
  }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path file = folder / name;
    std::ofstream(file) << text;
    return file;
  }

  ps::testing::TempFolder folder{"pinsling-scene-objects"};
  PlatformRuntime rt{{.dataDir = folder.path()}};
};

TEST_F(SceneObjectsTest, SurvivorsOfDestroysInMixedOrderKeepTheOrderTheyWereMadeIn) {
  std::vector<GameObject*> o;
  for (int i = 0; i < 10; ++i) o.push_back(&make("o" + std::to_string(i)).gameObject());
  ps::testing::stepFrames(rt, 1);
  // Over several frames, so that later destroys meet a list closed up since.
  rt.Destroy(o[7]);
  rt.Destroy(o[2]);
  rt.Destroy(o[5], 0.05f);
  rt.Destroy(o[9]);
  ps::testing::stepFrames(rt, 1);
  make("o10");
  rt.Destroy(o[0]);
  rt.Destroy(o[8]);
  ps::testing::stepFrames(rt, 1);
  make("o11");
  rt.Destroy(o[3]);
  ps::testing::stepFrames(rt, 3);  // o5's time has come by now

  const std::vector<std::string> survivors = {"o1", "o4", "o6", "o10", "o11"};
  EXPECT_EQ(names(), survivors);
  EXPECT_EQ(tagged(), survivors);
  EXPECT_EQ(rt.objectCount(), survivors.size());
  updates.clear();
  ps::testing::stepFrames(rt, 1);
  EXPECT_EQ(updates, survivors);
}

TEST_F(SceneObjectsTest, AnUnloadsHooksSeeOnlyLiveObjectsAndWhatTheyMakeStays) {
  bool sawAHole = false;
  std::vector<GameObject*> old;
  for (int i = 0; i < 6; ++i) {
    Marker& m = make("old" + std::to_string(i));
    old.push_back(&m.gameObject());
    m.onDestroy = [&](Marker& self) {
      // Looks through the list mid-unload, and has it closed up under the unload.
      EXPECT_EQ(rt.Find("nobody"), nullptr);
      for (const auto& o : rt.sceneObjects()) sawAHole |= !o;
      // Made in a slot that one of those already gone has left.
      rt.createObject("made by " + self.gameObject().name());
    };
  }
  // Two made before their parent: they go with it, from before the place
  // the unload has come to.
  old[0]->setParent(old[4]);
  old[1]->setParent(old[4]);
  rt.loadSceneNow(write("next.json", R"({"objects": [{"name": "Next"}]})").string());

  EXPECT_FALSE(sawAHole);
  EXPECT_EQ(names(), (std::vector<std::string>{"made by old5", "made by old1", "made by old0", "made by old4",
                                               "made by old3", "made by old2", "Next"}));
}

TEST_F(SceneObjectsTest, AReferenceFindsTheFirstRootOfItsNameThatHoldsThePath) {
  rt.loadSceneNow(write("twins.json", R"({"objects": [
      {"name": "A"},
      {"name": "A", "children": [{"name": "B"}]},
      {"name": "ToChild", "components": [{"type": "Marker", "other": "A/B"}]},
      {"name": "ToRoot", "components": [{"type": "Marker", "other": "A"}]}]})")
                      .string());
  const auto& objects = rt.sceneObjects();
  EXPECT_EQ(rt.Find("ToChild")->GetComponent<Marker>()->other.get(), objects[1]->child(0));
  EXPECT_EQ(rt.Find("ToRoot")->GetComponent<Marker>()->other.get(), objects[0].get());
}

}  // namespace
}  // namespace ps
