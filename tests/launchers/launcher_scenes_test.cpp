// The shipped scenes of the older launchers: each won by its stored replay,
// played the way the runner plays one, and the ways between them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game_runtime.h"
#include "launchers/launcher_names.h"
#include "launchers/trajectory.h"
#include "match/button_canvas.h"
#include "platform/animation/animator.h"
#include "match/game_manager_new.h"
#include "platform/engine/runtime.h"
#include "platform/android/android_bridge.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/render/screen_capture.h"
#include "platform/system/system.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"
#include "runner/replay.h"
#include "runner/driver.h"
#include "runner/replay_step.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Stored replays are stepped at a sixtieth of a second until the log reports the win, and the
// panels, stars, preferences and shared picture are checked after that. The other tests load a
// scene directly or click its buttons and wait for the next scene by name. All of them share one
// fixture, which gives the runtime its own preferences, Android bridge, system and screen capture
// before a scene is loaded and takes them away at the end.
const fs::path kData = PINSLING_SOURCE_DATA;

class LauncherScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.services().prefs = &prefs;
    rt.services().android = &android;
    // The folder is set before the capture is built, because the capture is given this path in its
    // constructor.
    system.setPersistentDataPath(tmp / "pictures");
    auto capture = std::make_unique<ScreenCapture>(rt, system.persistentDataPath());
    // The raw pointer is stored before the next line moves the capture into the runtime; after the
    // move `capture` is null.
    rt.services().capture = capture.get();
    rt.addSystem(std::move(capture));
    rt.services().system = &system;
  }
  // The services point at members declared after `rt`, which are destroyed before it. Clearing
  // them here keeps the runtime from holding dangling pointers while it is torn down.
  void TearDown() override { rt.services() = {}; }
  void click(const std::string& path) {
    GameObject* o = rt.Find("Navigation")->findChild(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->click();
  }

  // The declaration order matters: `tmp` and `rt` come first because the members below are built
  // from them, and they also outlive those members.
  ps::testing::TempFolder tmp{"pinsling-launchers"};
  GameRuntime rt{{.dataDir = kData}};
  Preferences prefs{tmp / "prefs.json", rt.log()};
  DesktopAndroidBridge android{rt};
  System system{rt.log()};
  runner::Driver play{rt};
};

class LauncherSolutionTest : public LauncherScenesTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Plays the scene's stored replay until `won` is logged or the replay ends.
  long replayUntil(const std::string& scene, const char* won) {
    // The replay is kept in a member so that a test can go on stepping it after the win.
    replay = runner::Replay::load(kData / "solutions" / (scene + ".txt"));
    rt.loadSceneNow(scene);
    long f = 1;
    // The count returned is the next frame to play: a win logged in frame 100 returns 101, and a
    // replay that runs out returns its last frame plus one.
    for (; f <= replay.lastFrame() && !rt.log().contains(won); ++f) runner::replayStep(rt, replay, f, 1.f / 60);
    return f;
  }
  runner::Replay replay;
};

// Only the tests of this suite read a scene from GetParam; those run with TEST_F on the base class
// name their scene themselves.
class PinLauncherSolutionTest : public LauncherSolutionTest {};

TEST_P(PinLauncherSolutionTest, ReplaysToAWinWhosePanelShares) {
  const std::string scene = GetParam();
  long f = replayUntil(scene, "YouWin!");
  // Null if the scene has no referee, in which case the failure message prints -1 pins.
  auto* gm = rt.FindObjectOfType<GameManagerNew>();
  ASSERT_TRUE(rt.log().contains("YouWin!")) << scene << ": not won by frame " << f << "; "
                                            << (gm ? gm->noOfPins : -1) << " pins standing";
  GameObject* hud = rt.Find("LevelHud");
  ASSERT_TRUE(hud->findChild("WinPanel")->activeSelf());
  // The win panel shares the finished level.
  hud->findChild("WinPanel/Card/Share")->GetComponent<Button>()->click();
  // The click only asks for the picture, so frames must run before the file is looked for. `f`
  // carries on from the win to keep the replay's frames in order.
  for (int i = 0; i < 10; ++i) runner::replayStep(rt, replay, f++, 1.f / 60);
  EXPECT_TRUE(fs::exists(tmp / "pictures" / "screenshot.png"));
  EXPECT_TRUE(rt.log().contains("Share: would share \"I cleared a level of Pin Sling! Can you?\" with " +
                                (tmp / "pictures" / "screenshot.png").string()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, PinLauncherSolutionTest,
                         ::testing::Values(launcher_scene::kClassicSling, launcher_scene::kSwipeKick),
                         [](const auto& info) { return std::string(info.param); });

// The swipe's ball is never spent: a win keeps all of the referee's balls
// and lights every star.
TEST_F(LauncherSolutionTest, TheSwipeKickWinLightsAllThreeStars) {
  replayUntil(launcher_scene::kSwipeKick, "YouWin!");
  ASSERT_TRUE(rt.log().contains("YouWin!"));
  // The replay stops at the log entry, which may come before the panel is up, so up to 200 more
  // frames are allowed. The assertion below reports a panel that never appears.
  play.until([&] { return rt.Find("LevelHud")->findChild("WinPanel")->activeSelf(); }, 200);
  const auto* hud = rt.Find("LevelHud")->GetComponent<ButtonCanvas>();
  ASSERT_TRUE(hud->winPanel->activeSelf());
  int lit = 0;
  for (const auto& star : hud->stars) lit += star->enabled();
  EXPECT_EQ(lit, 3);
  // The stars must also reach the preferences, not only the panel.
  EXPECT_EQ(prefs.GetInt("Stars"), 3);
}

struct TitleCase {
  const char* scene;
  const char* title;
};

class LauncherTitleTest : public LauncherScenesTest, public ::testing::WithParamInterface<TitleCase> {};

// A launcher's level is no numbered level: its own title and its own hint
// on the one HUD every level carries.
TEST_P(LauncherTitleTest, ShowsItsOwnTitleAndHint) {
  rt.loadSceneNow(GetParam().scene);
  play.frames(40);
  GameObject* hud = rt.Find("LevelHud");
  EXPECT_EQ(hud->findChild("Playfield/LevelLabel")->GetComponent<Text>()->text, GetParam().title);
  const std::string& hint = hud->findChild("InfoPanel/Hint")->GetComponent<Text>()->text;
  EXPECT_FALSE(hint.empty());
  // The expected text is looked up from the hint set on this level's own ButtonCanvas, so
  // rewording it does not break the test.
  EXPECT_EQ(hint, Texts::of(rt).text(hud->GetComponent<ButtonCanvas>()->hint)) << "the level's own, not the first level's";
  EXPECT_GT(hud->findChild("InfoPanel")->GetComponent<Image>()->color.a, 0.9f) << "shown at the start";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LauncherTitleTest,
                         ::testing::Values(TitleCase{launcher_scene::kClassicSling, "Classic Sling"},
                                           TitleCase{launcher_scene::kSwipeKick, "Swipe Kick"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The drag-and-throw says how to throw, and aiming turns the barrel alone:
// the carriage stands still under it.
TEST_F(LauncherScenesTest, TheDragThrowHasAHintAndOnlyItsBarrelTurns) {
  rt.loadSceneNow(launcher_scene::kDragThrow);
  play.frames(2);
  GameObject* hint = rt.Find("Navigation")->findChild("Hint/Text");
  ASSERT_NE(hint, nullptr) << "no hint";
  EXPECT_NE(hint->GetComponent<Text>()->text.find("basket"), std::string::npos);
  GameObject* cannon = rt.Find("Cannon");
  ASSERT_NE(cannon, nullptr);
  GameObject* barrel = cannon->findChild("Barrel");
  GameObject* base = cannon->findChild("Base");
  ASSERT_TRUE(barrel && base);
  ASSERT_NE(barrel->GetComponent<Trajectory>(), nullptr);
  // The driver's pointer is in screen pixels here, hence a start at the middle of the screen and a
  // drag of 200 by 300.
  const Vec2 start{rt.screenWidth() * 0.5f, rt.screenHeight() * 0.5f};
  play.press(start);
  play.dragTo(Vec2{start.x + 200, start.y + 300}, 5);
  const auto angleZ = [](const GameObject* o) { return o->transform().rotation().eulerDegrees().z; };
  // Either direction of turn will do; only its size matters.
  EXPECT_GT(std::fabs(angleZ(barrel)), 10.f) << "the barrel aims";
  EXPECT_NEAR(angleZ(base), 0.f, 1e-3f) << "the carriage stays";
  // The parent is checked as well: if the whole cannon turned, the carriage would turn with it.
  EXPECT_NEAR(angleZ(cannon), 0.f, 1e-3f);
}

TEST_F(LauncherSolutionTest, TheDragThrowReplayScoresInTheBasket) {
  // This scene logs "Goal!" where the pin levels log "YouWin!", so the replay stops on that
  // instead.
  replayUntil(launcher_scene::kDragThrow, "Goal!");
  ASSERT_TRUE(rt.log().contains("Goal!"));
  EXPECT_TRUE(rt.Find("Navigation")->findChild("GoalPanel")->activeSelf());
}

TEST_F(LauncherScenesTest, TheMainMenusThirdButtonOpensTheLaunchers) {
  rt.loadSceneNow("MainMenu");
  play.frames(2);
  GameObject* button = rt.Find("Canvas")->findChild("Launchers");
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->click();
  EXPECT_TRUE(play.untilScene(launcher_scene::kMenu, 120));
}

TEST_F(LauncherScenesTest, TheMenuLeadsToEachLauncherAndEveryOneLeadsBack) {
  for (const char* scene : {launcher_scene::kClassicSling, launcher_scene::kSwipeKick, launcher_scene::kDragThrow}) {
    rt.loadSceneNow(launcher_scene::kMenu);
    play.frames(2);
    // The scene's name is also the name of its button under "Navigation".
    click(scene);
    ASSERT_TRUE(play.untilScene(scene, 120)) << scene;
    play.frames(30);
    click("Back");
    ASSERT_TRUE(play.untilScene(launcher_scene::kMenu, 120)) << "back from " << scene;
    // The first way back has already left the scene, so it is loaded again directly to try the
    // Back key from inside it.
    rt.loadSceneNow(scene);
    play.frames(30);
    // The level's HUD answers the Back key too; the launchers' menu wins.
    play.key(Key::Escape);
    EXPECT_TRUE(play.untilScene(launcher_scene::kMenu, 120)) << "the Back key in " << scene;
  }
  play.frames(30);
  // "Back" in the launchers' menu itself goes one step further up, to the main menu.
  click("Back");
  EXPECT_TRUE(play.untilScene("MainMenu", 120));
}

}  // namespace
}  // namespace ps
