// The box's textures and shows, and the colour bands of the themes, on a box
// with its body and caps (tests/data/boxmode/scenes/box.json), the fixture
// "Game"'s background, and a themed ball.
#include <gtest/gtest.h>

#include <string>

#include "boxmode/box_script.h"
#include "boxmode/theme_controller.h"
#include "platform/animation/animator.h"
#include "platform/render/drawing_components.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

// Loads a box scene at a chosen level index and reads back what the player would see: texture
// names, the signal's light, the faces and the animator's state. The index is set before the scene
// loads, so the components already find it when they start. The win test drives the box through
// the game state and two flags of BoxScript, stepping frames between the changes. The background
// cases work without the box and hand ThemeController level numbers, which start at 1 where
// indexes start at 0.
class BoxTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void load(int levelIndex) {
    gm().setCurrentLevel(levelIndex);
    rt.loadSceneNow((boxtest::kFixtures / "scenes" / "box.json").string());
    frames(1);
  }
  // A path with a slash must begin with "LevelBox/", whose nine characters are dropped:
  // "LevelBox/Body" looks up the child "Body". A plain name is searched in the whole scene.
  std::string texture(const std::string& path) {
    GameObject* o = path.find('/') == std::string::npos ? rt.Find(path) : rt.Find("LevelBox")->findChild(path.substr(9));
    const Sprite s = o->GetComponent<MeshRenderer>()->material().GetTexture("_MainTex");
    // Cuts the shared prefix, so "boxmode/theme_box_blue.png" comes back as "box_blue.png". A
    // material without a texture gives an empty string.
    return s ? s.asset->name.substr(std::string("boxmode/theme_").size()) : "";
  }
  // Goes through the scene's object list without looking at the active flag, so a face that is
  // switched off is found as well.
  GameObject* findAny(const char* name) {
    for (const auto& o : rt.sceneObjects())
      if (o && o->name() == name) return o.get();
    return nullptr;
  }
  Color light() { return rt.Find("Signal")->GetComponent<Light>()->color; }
  Animator& boxAnimator() { return *rt.Find("LevelBox")->GetComponent<Animator>(); }
};

// File names are given without "boxmode/theme_", as texture() returns them.
struct BandCase {
  int levelIndex;
  const char* body;
  const char* caps;
  const char* ball;
};

class BoxBandTest : public BoxTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BoxBandTest, TheBoxAndTheBallTakeTheBandOfTheLevel) {
  const BandCase& c = GetParam();
  load(c.levelIndex);
  EXPECT_EQ(texture("LevelBox/Body"), c.body);
  EXPECT_EQ(texture("LevelBox/CapRight"), c.caps);
  EXPECT_EQ(texture("LevelBox/CapLeft"), c.caps);
  EXPECT_EQ(texture("ThemedBall"), c.ball);
}

// Neighbouring indexes pin the edges of the bands: 9 is still blue and 10 is green, 49 is yellow
// and 50 black. At 60 and at -1 the caps take the body's texture instead of a cap of their own.
INSTANTIATE_TEST_SUITE_P(
    Bands, BoxBandTest,
    ::testing::Values(BandCase{0, "box_blue.png", "cap_blue.png", "ball_blue.png"},
                      BandCase{9, "box_blue.png", "cap_blue.png", "ball_blue.png"},
                      BandCase{10, "box_green.png", "cap_green.png", "ball_green.png"},
                      BandCase{49, "box_yellow.png", "cap_yellow.png", "ball_yellow.png"},
                      BandCase{50, "box_black.png", "cap_black.png", "ball_black.png"},
                      BandCase{59, "box_black.png", "cap_black.png", "ball_black.png"},
                      BandCase{60, "box_black.png", "box_black.png", "ball_black.png"},
                      BandCase{-1, "box_black.png", "box_black.png", "ball_black.png"}),
    [](const auto& info) {
      // A test name cannot hold a minus sign, so -1 becomes "IndexMinus1".
      const int i = info.param.levelIndex;
      return i < 0 ? "IndexMinus" + std::to_string(-i) : "Index" + std::to_string(i);
    });

TEST_F(BoxTest, AWinClosesTheBoxGreenWithASmileAndPlayOpensItRedWithTheIdleFace) {
  load(0);
  gm().setCurrentGameState(GameState::CompletedState);
  BoxScript::isBoxOpenReady(rt) = true;  // waits for play
  frames(1);
  EXPECT_TRUE(boxAnimator().IsInState("Open")) << "nothing without the close flag";
  // The next frame uses up the close flag, while the open flag raised above stays set because the
  // game is not in play yet.
  BoxScript::isBoxCloseReady(rt) = true;
  frames(1);
  EXPECT_FALSE(BoxScript::isBoxCloseReady(rt));
  EXPECT_TRUE(BoxScript::isBoxOpenReady(rt));
  // The flags change in the first frame; the animator's new state is checked only after a second.
  frames(1);
  EXPECT_TRUE(boxAnimator().IsInState("Closed"));
  EXPECT_EQ(light(), (Color{0, 1, 0, 1}));
  EXPECT_TRUE(rt.Find("Blast")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(findAny("Smile")->activeSelf());
  EXPECT_FALSE(findAny("Crying")->activeSelf());
  EXPECT_FALSE(findAny("Idle")->activeSelf());

  // No flag is raised again here: the open flag waiting since the start of the test is what lets
  // the box open.
  gm().setCurrentGameState(GameState::PlayState);
  frames(2);
  EXPECT_FALSE(BoxScript::isBoxOpenReady(rt));
  EXPECT_TRUE(boxAnimator().IsInState("Open"));
  EXPECT_EQ(light(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(findAny("Smile")->activeSelf());
  EXPECT_FALSE(findAny("Crying")->activeSelf());
  EXPECT_TRUE(findAny("Idle")->activeSelf());
}

struct BackgroundCase {
  int levelNumber;
  const char* texture;
};

class BackgroundBandTest : public ::testing::TestWithParam<BackgroundCase>, protected boxtest::BoxGame {};

TEST_P(BackgroundBandTest, TheBackgroundTakesTheBandOfTheLevelNumberAndLogsIt) {
  rt.loadSceneNow("Game");
  // The visit builds its first level in the second frame and sets that level's theme. Calling
  // setTheme earlier would let this set-up paint over the tested background.
  frames(2);
  ThemeController::InstanceTheme(rt)->setTheme(GetParam().levelNumber);
  const Sprite s = rt.Find("Background")->GetComponent<MeshRenderer>()->material().GetTexture("_MainTex");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.asset->name, std::string("boxmode/theme_bg_") + GetParam().texture);
  EXPECT_TRUE(rt.log().contains("LevelNo   " + std::to_string(GetParam().levelNumber)));
}

INSTANTIATE_TEST_SUITE_P(Bands, BackgroundBandTest,
                         ::testing::Values(BackgroundCase{10, "blue.png"}, BackgroundCase{11, "green.png"},
                                           BackgroundCase{30, "pink.png"}, BackgroundCase{31, "purple.png"},
                                           BackgroundCase{60, "black.png"}, BackgroundCase{61, "black.png"},
                                           BackgroundCase{0, "black.png"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.levelNumber); });

}  // namespace
}  // namespace ps
