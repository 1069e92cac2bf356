// The level backdrop by the build index of the active scene: blocks of thirty
// from index 2, five of them, and the scene's own picture elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// A build list of 153 scenes ("Scene0" ... "Scene152"), every one of them the
// backdrop fixture, so that any build index can be opened.
class BackgroundTest : public ::testing::Test {
 protected:
  static constexpr int kScenes = 153;

  void SetUp() override {
    const fs::path data = PINSLING_TEST_DATA "/effects";
    fs::create_directory_symlink(data / "art", folder / "art");
    fs::create_directories(folder / "scenes");
    nlohmann::json names = nlohmann::json::array();
    for (int i = 0; i < kScenes; ++i) {
      const std::string name = "Scene" + std::to_string(i);
      names.push_back(name);
      fs::create_symlink(data / "scenes" / "backdrop.json", folder / "scenes" / (name + ".json"));
    }
    std::ofstream(folder / "scenes" / "build.json") << nlohmann::json{{"scenes", names}}.dump();
  }
  // The picture each backdrop shows once a scene at `index` has started.
  std::pair<std::string, std::string> shownAt(int index) {
    testing::GamePlay g({.dataDir = folder.path()});
    GameRuntime& rt = g.rt;
    rt.loadSceneNow("Scene" + std::to_string(index));
    EXPECT_EQ(rt.activeSceneIndex(), index);
    g.frames(1);
    auto picture = [&](const char* object) { return rt.Find(object)->GetComponent<SpriteRenderer>()->sprite.asset->name; };
    return {picture("Backdrop"), picture("Short Backdrop")};
  }

  testing::TempFolder folder{"pinsling-backdrop"};
};

TEST_F(BackgroundTest, EachBlockOfThirtyIndicesShowsItsEntryAndTheRestKeepTheirPicture) {
  struct Case {
    int index;
    const char* full;   // the five-entry backdrop
    const char* short_;  // the two-entry one
  };
  for (const Case& c : {Case{0, "scene.png", "scene.png"}, Case{1, "scene.png", "scene.png"},
                        Case{2, "bg0.png", "bg0.png"}, Case{31, "bg0.png", "bg0.png"},
                        Case{32, "bg1.png", "bg1.png"}, Case{61, "bg1.png", "bg1.png"},
                        Case{62, "bg2.png", "scene.png"}, Case{92, "bg3.png", "scene.png"},
                        Case{151, "bg4.png", "scene.png"}, Case{152, "scene.png", "scene.png"}}) {
    const auto [full, short_] = shownAt(c.index);
    EXPECT_EQ(full, c.full) << "build index " << c.index;
    EXPECT_EQ(short_, c.short_) << "build index " << c.index;
  }
}

TEST_F(BackgroundTest, ASceneFileOutsideTheBuildListKeepsItsPicture) {
  testing::GamePlay g({.dataDir = folder.path()});
  g.rt.loadSceneNow(PINSLING_TEST_DATA "/effects/scenes/backdrop.json");
  ASSERT_EQ(g.rt.activeSceneIndex(), -1);
  g.frames(1);
  EXPECT_EQ(g.rt.Find("Backdrop")->GetComponent<SpriteRenderer>()->sprite.asset->name, "scene.png");
}

}  // namespace
}  // namespace ps
