// One music object across scene loads, however many scenes bring a copy.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/platform.h"
#include "tests/support/play.h"

namespace ps {
namespace {

#define SCENE(name) PINSLING_TEST_DATA "/effects/scenes/" name ".json"

class BGMusicTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  BGMusicTest() : GamePlay({.dataDir = PINSLING_TEST_DATA "/effects"}) {}
  void load(const char* scene) {
    rt.LoadScene(scene);
    frames(2);  // loaded at the end of the first, started in the second
  }
  std::vector<GameObject*> music() { return rt.FindGameObjectsWithTag("BGMusic"); }
};

TEST_F(BGMusicTest, TheFirstMusicPlaysOnThroughScenesWithAndWithoutACopy) {
  rt.loadSceneNow(SCENE("music_a"));
  frames(1);
  ASSERT_EQ(music().size(), 1u);
  const Ref<GameObject> first(music()[0]);
  for (const char* scene : {SCENE("music_b"), SCENE("quiet"), SCENE("music_a"), SCENE("music_b")}) {
    load(scene);
    ASSERT_EQ(music().size(), 1u) << scene;
    EXPECT_EQ(music()[0], first.get()) << scene;
    EXPECT_TRUE(first->GetComponent<AudioSource>()->isPlaying()) << scene;
  }
  EXPECT_TRUE(rt.Find("Thing b")) << "the scene itself loaded";
  EXPECT_FALSE(rt.Find("Thing a"));
}

// Each copy's start sees the copies that are still to go: a copy already on
// its way out must not count, or the second copy's start takes the first
// copy's place in the look-up and survives.
TEST_F(BGMusicTest, TwoCopiesInOneSceneStillLeaveOneMusic) {
  for (const char* first : {SCENE("music_two"), SCENE("music_a")}) {
    testing::GamePlay g({.dataDir = PINSLING_TEST_DATA "/effects"});
    GameRuntime& fresh = g.rt;
    fresh.loadSceneNow(first);
    g.frames(1);
    fresh.LoadScene(SCENE("music_two"));
    g.frames(2);
    EXPECT_EQ(fresh.FindGameObjectsWithTag("BGMusic").size(), 1u) << first;
    std::size_t kept = 0;
    for (const auto& o : fresh.sceneObjects()) kept += o->CompareTag("BGMusic");
    EXPECT_EQ(kept, 1u) << first << ": no copy left over, active or not";
  }
}

}  // namespace
}  // namespace ps
