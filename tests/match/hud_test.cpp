// The level HUD as every level carries it (the real LevelHud template) in a
// tiny level with two pins, inside a game data folder of the real shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gadgets/pins.h"
#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/io/analytics.h"
#include "platform/platform.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "services/ad_manager.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

// Checks the level HUD by running small levels headless: a test enters a level, sets off something
// through the HUD component, a button, a touch or the referee's counts, steps some frames, and
// reads back panels, texts, stars, preferences or the log. In these fixtures play() has to come
// first, since it loads the scene and fills hud and gm, which the other helpers and the tests lean
// on. Both pointers belong to the scene just loaded, so after a scene change they must be looked
// up again. Table-driven fixtures reuse the same base with one row per case, and a single test
// leaves the fixture to replay shipped level 2.
class HudTest : public ::testing::Test, protected flow::Game {
 protected:
  // The main menu first, as a run starts: it brings the ads manager along.
  void play(const std::string& level) {
    // The menu is loaded at once, but LoadScene only asks for the change, so frames are stepped
    // until the level is the active scene.
    rt.loadSceneNow("MainMenu");
    rt.LoadScene(level);
    framesUntilScene(level);
    ASSERT_EQ(rt.activeSceneName(), level);
    hud = rt.FindWithTag("ButtonCanvas")->GetComponent<ButtonCanvas>();
    gm = rt.FindWithTag("GameManager")->GetComponent<GameManagerNew>();
  }
  const std::string& text(const char* path) { return object(path)->GetComponent<Text>()->text; }
  // The path is taken below LevelHud. Closed panels must be found too: open() and the prompt test
  // read activeSelf on objects that are inactive.
  GameObject* object(const char* path) { return rt.Find("LevelHud")->findChild(path); }
  bool open(const char* panel) { return object(panel)->activeSelf(); }
  // Reads the enabled flag of each star, which is settled within a frame of the win. The visible
  // fade comes later and is read from the image's alpha in StarsLightOneByOne.
  std::vector<bool> litStars() {
    std::vector<bool> lit;
    for (const auto& s : hud->stars) lit.push_back(s->enabled());
    return lit;
  }
  // Calls the button directly, without a pointer position, so a button inside a panel that is
  // still closed can be clicked as well.
  void click(const char* path) { object(path)->GetComponent<Button>()->click(); }

  ButtonCanvas* hud = nullptr;
  GameManagerNew* gm = nullptr;
};

TEST_F(HudTest, LabelsFollowTheRefereeAndSlogansComeFromTheLists) {
  play("7");
  frames(1);
  EXPECT_EQ(text("Playfield/LevelLabel"), "Level 7");
  EXPECT_EQ(text("Playfield/Balls/Count"), "X   3");
  EXPECT_EQ(text("Playfield/Pins/Count"), "X   2");
  rt.Find("Pin 1")->GetComponent<Pins>()->ColorChange();
  gm->noOfBalls -= 1;
  frames(2);
  EXPECT_EQ(text("Playfield/Pins/Count"), "X   1");
  EXPECT_EQ(text("Playfield/Balls/Count"), "X   2");
  auto in = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // The lists name text ids; the labels show their words.
  const Text& win = *object("WinPanel/Card/Slogan")->GetComponent<Text>();
  const Text& lose = *object("LosePanel/Card/Slogan")->GetComponent<Text>();
  EXPECT_TRUE(in(hud->winSlogans, win.textId));
  EXPECT_TRUE(in(hud->loseSlogans, lose.textId));
  EXPECT_EQ(win.text, Texts::of(rt).text(win.textId));
  EXPECT_NE(win.text, win.textId);
}

TEST_F(HudTest, InfoPanelGoesUpAtTheFirstTouchAndComesBackAfterABall) {
  play("7");
  Animator& info = *hud->infoPanel;
  frames(2);
  EXPECT_TRUE(info.IsInState("UIInfoPanelDown"));
  auto touch = [&] {
    Game::play.tap({270, 200});
  };
  touch();
  EXPECT_TRUE(info.IsInState("UIInfoPanelUp"));
  touch();
  EXPECT_TRUE(info.IsInState("UIInfoPanelUp")) << "a second touch while up does nothing";
  hud->ShowPlayerInfo();
  frames(1);
  EXPECT_TRUE(info.IsInState("UIInfoPanelDown"));
  hud->ShowPlayerInfo();  // already down: no trigger left waiting
  touch();
  frames(30);
  EXPECT_TRUE(info.IsInState("UIInfoPanelUp"));
}

// Off the top of the screen, where the info panel waits while it is "up".
// Nothing of it shows: its picture and its hint have faded out.
bool outOfSight(const GameObject& panel) {
  const Text* hint = panel.findChild("Hint") ? panel.findChild("Hint")->GetComponent<Text>() : nullptr;
  return panel.GetComponent<Image>()->color.a <= 0.f && hint && hint->color.a <= 0.f;
}

struct ResultCase {
  // Becomes the end of the test's name, so it must be unique within its list and free of spaces
  // and punctuation.
  const char* name;
  bool touched;         // the first touch sent the panel up before the result
  bool win;             // the win panel opens, else the lose panel
  bool ballAfterwards;  // a ball is counted off once the panel is open
};

// HudTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class HudResultTest : public HudTest, public ::testing::WithParamInterface<ResultCase> {};

// Whether the panel was down or on its way back, a result panel sends it out
// of sight and keeps it there.
TEST_P(HudResultTest, AResultPanelKeepsTheInfoPanelOutOfSight) {
  const ResultCase& c = GetParam();
  play("7");
  Animator& info = *hud->infoPanel;
  frames(30);
  if (c.touched) {
    Game::play.tap({270, 200});
    frames(29);
  }
  c.win ? hud->Win() : hud->Fail();
  frames(1);
  if (c.ballAfterwards) hud->ShowPlayerInfo();
  frames(60);
  EXPECT_TRUE(open(c.win ? "WinPanel" : "LosePanel"));
  EXPECT_TRUE(info.IsInState("UIInfoPanelUp")) << info.currentStateName();
  EXPECT_TRUE(outOfSight(info.gameObject()));
}

INSTANTIATE_TEST_SUITE_P(Hud, HudResultTest,
                         ::testing::Values(ResultCase{"WinWithTheNextBallCountedOff", true, true, true},
                                           ResultCase{"WinWhileThePanelIsDown", false, true, false},
                                           ResultCase{"LossWhileThePanelIsDown", false, false, false},
                                           ResultCase{"LossThenABall", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real level 2 won by its stored replay with two balls to spare: the
// spent ball is counted off after the win panel has opened.
TEST(HudInRealLevel, TheInfoPanelStaysOutOfSightBehindTheWinPanel) {
  GameRuntime rt({.dataDir = PINSLING_SOURCE_DATA});
  runner::Replay replay = runner::Replay::load(std::filesystem::path(PINSLING_SOURCE_DATA) / "solutions" / "2.txt");
  rt.loadSceneNow("2");
  auto* hud = rt.FindWithTag("ButtonCanvas")->GetComponent<ButtonCanvas>();
  for (long f = 1; f <= replay.lastFrame() + 60; ++f) runner::replayStep(rt, replay, f, 1.f / 60);
  ASSERT_TRUE(rt.log().contains("YouWin!"));
  ASSERT_GT(rt.FindWithTag("GameManager")->GetComponent<GameManagerNew>()->noOfBalls, 0);
  ASSERT_TRUE(hud->winPanel->activeSelf());
  EXPECT_TRUE(hud->infoPanel->IsInState("UIInfoPanelUp")) << hud->infoPanel->currentStateName();
  EXPECT_TRUE(outOfSight(hud->infoPanel->gameObject()));
}

// Every level carries the one HUD template, with only its own text set on
// it: the win panel of each teaching level has the share button, and its
// info panel shows the level's own hint.
TEST(HudInRealLevel, EveryLevelCarriesTheOneHudAndATeachingLevelsWinPanelShares) {
  const std::filesystem::path scenes = std::filesystem::path(PINSLING_SOURCE_DATA) / "scenes";
  for (int n = 1; n <= 250; ++n) {
    std::ifstream file(scenes / (std::to_string(n) + ".json"));
    const nlohmann::json doc = nlohmann::json::parse(file);
    int huds = 0;
    for (const auto& o : doc["objects"]) {
      huds += o.value("template", "") == "LevelHud";
      EXPECT_NE(o.value("name", ""), "LevelHud") << "level " << n << " carries a copy of the HUD";
    }
    EXPECT_EQ(huds, 1) << "level " << n;
  }
  for (int n : {13, 16, 19, 21, 23, 25, 28, 31, 34, 37, 40, 44, 47, 51}) {
    GameRuntime rt({.dataDir = PINSLING_SOURCE_DATA});
    runner::Driver driver{rt};
    rt.loadSceneNow(std::to_string(n));
    driver.frames(40);
    auto* hud = rt.FindWithTag("ButtonCanvas")->GetComponent<ButtonCanvas>();
    EXPECT_FALSE(hud->hint.empty()) << n;
    if (hud->hintText) {
      EXPECT_EQ(hud->hintText->text, Texts::of(rt).text(hud->hint)) << n;
      EXPECT_NE(hud->hintText->text, hud->hint) << n;
    }
    hud->Win();
    driver.frames(30);
    GameObject* share = hud->gameObject().findChild("WinPanel/Card/Share");
    ASSERT_NE(share, nullptr) << "level " << n;
    EXPECT_TRUE(share->activeInHierarchy()) << n;
    EXPECT_NE(share->GetComponent<Button>(), nullptr) << n;
  }
}

// At 60 frames a second the prompt lasts 66 frames. It is still up after 30 + 35 = 65 and gone
// after 67. The second prompt, begun at frame 30, would by itself last until 96, so being hidden
// at 67 shows it did not extend the first; the last check, at 107, lies past that end too.
TEST_F(HudTest, FreeBallPromptShowsForOnePointOneSecondsAndASecondOneDoesNotExtendIt) {
  play("7");
  GameObject& prompt = *object("FreeBall");
  EXPECT_FALSE(prompt.activeSelf());
  hud->StartCoroutine(hud->ShowFreeBall());
  EXPECT_TRUE(prompt.activeSelf());
  frames(30);
  hud->StartCoroutine(hud->ShowFreeBall());
  frames(35);
  EXPECT_TRUE(prompt.activeSelf());
  frames(2);
  EXPECT_FALSE(prompt.activeSelf()) << "the first prompt's end hides it";
  frames(40);
  EXPECT_FALSE(prompt.activeSelf());
}

struct StarsCase {
  int stars;
  std::vector<bool> lit;
};

class HudStarsTest : public HudTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(HudStarsTest, WinLightsStarsByStarsRequestsOneAdAndMarksTheLevelWon) {
  play("7");
  prefs->SetInt("Stars", GetParam().stars);
  hud->Win();
  // The repeated call must change nothing, which is why a single ad request is expected below.
  hud->Win();
  frames(1);
  EXPECT_TRUE(open("WinPanel"));
  EXPECT_EQ(litStars(), GetParam().lit);
  EXPECT_EQ(adRequests(), 1);
  EXPECT_EQ(prefs->GetInt("7"), 1);
  EXPECT_EQ(prefs->GetInt("8"), 0);
}

// Counts outside 1 to 3 are not clamped: 4 and -1 light no star, just as 0 does.
INSTANTIATE_TEST_SUITE_P(Hud, HudStarsTest,
                         ::testing::Values(StarsCase{3, {true, true, true}}, StarsCase{2, {true, true, false}},
                                           StarsCase{1, {true, false, false}}, StarsCase{0, {false, false, false}},
                                           StarsCase{4, {false, false, false}}, StarsCase{-1, {false, false, false}}),
                         [](const auto& info) {
                           const int n = info.param.stars;
                           return (n < 0 ? "StarsMinus" : "Stars") + std::to_string(n < 0 ? -n : n);
                         });

// Each win keeps the most stars any win of the level has lit, for the level
// list; a win that lights none writes nothing.
struct BestCase {
  const char* name;
  std::vector<int> stars;  // "Stars" at each win, one level start each
  std::vector<int> best;   // the level's best-stars key after it; -1: missing
};

class HudBestStarsTest : public HudTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(HudBestStarsTest, TheBestStarsKeyOnlyRises) {
  const BestCase& c = GetParam();
  for (std::size_t i = 0; i < c.stars.size(); ++i) {
    // A win counts once per level start, so each round enters the level afresh. The preferences
    // live on between rounds, which is what lets an earlier best be kept.
    play("7");
    prefs->SetInt("Stars", c.stars[i]);
    hud->Win();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs->GetInt("BestStars7", -1), c.best[i]) << "win " << i + 1;
  }
  EXPECT_EQ(prefs->GetInt("BestStars8", -1), -1);
}

// In "Falling" the wins with 1 and 0 stars leave the 3 in place. In "NoStarLit" the 4 lights
// nothing, so it must not be stored as a best either.
INSTANTIATE_TEST_SUITE_P(Hud, HudBestStarsTest,
                         ::testing::Values(BestCase{"Rising", {1, 2, 3}, {1, 2, 3}},
                                           BestCase{"Falling", {3, 1, 0}, {3, 3, 3}},
                                           BestCase{"NoStarLit", {0, 4, -1}, {-1, -1, -1}},
                                           BestCase{"NoStarThenOne", {0, 1}, {-1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct JingleCase {
  const char* name;
  bool win;
  const char* panel;
  const char* clip;
};

class HudJingleTest : public HudTest, public ::testing::WithParamInterface<JingleCase> {};

TEST_P(HudJingleTest, AResultPanelPlaysItsJingleAsItOpens) {
  const JingleCase& c = GetParam();
  play("7");
  const AudioSource& jingle = *object(c.panel)->GetComponent<AudioSource>();
  // Ten quiet frames first show that the jingle does not start with the level.
  frames(10);
  EXPECT_FALSE(jingle.isPlaying());
  c.win ? hud->Win() : hud->Fail();
  // No frame is stepped after the call, so the sound must start inside Win() or Fail() itself.
  EXPECT_TRUE(jingle.isPlaying());
  EXPECT_EQ(jingle.clip.asset->name, c.clip);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudJingleTest,
                         ::testing::Values(JingleCase{"Win", true, "WinPanel", "win.wav"},
                                           JingleCase{"Lose", false, "LosePanel", "lose.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, StarsLightOneByOne) {
  play("7");
  prefs->SetInt("Stars", 3);
  hud->Win();
  // The comparisons are exact: every 30 frames one star must have reached full alpha while the
  // next has not begun to fade in.
  auto alpha = [&](int i) { return hud->stars[static_cast<std::size_t>(i)]->gameObject().GetComponent<Image>()->color.a; };
  frames(30);  // half a second
  EXPECT_EQ(alpha(0), 1.f);
  EXPECT_EQ(alpha(1), 0.f);
  frames(30);
  EXPECT_EQ(alpha(1), 1.f);
  EXPECT_EQ(alpha(2), 0.f);
  frames(30);
  EXPECT_EQ(alpha(2), 1.f);
}

TEST_F(HudTest, ALevelWonThroughTheRefereeWritesItsKeyAndALossOpensOnceWithOneAd) {
  play("12");
  frames(1);
  for (const char* pin : {"Pin 1", "Pin 2"}) rt.Find(pin)->GetComponent<Pins>()->ColorChange();
  frames(200);
  EXPECT_TRUE(open("WinPanel"));
  // The pins were changed without a ball being thrown, so the win earns all three stars.
  EXPECT_EQ(litStars(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(prefs->GetInt("12"), 1);

  play("13");
  // Both pins still stand, so running out of balls makes the referee declare the loss.
  gm->noOfBalls = 0;
  frames(240);
  EXPECT_TRUE(open("LosePanel"));
  EXPECT_GT(rt.log().count("GameOver"), 30) << "Fail is called every frame";
  // The count runs on from level 12: one request for its win and one for this loss, however often
  // Fail is called.
  EXPECT_EQ(adRequests(), 2) << "one per result";
  EXPECT_EQ(prefs->GetInt("13"), 0);
}

struct RefusalCase {
  const char* name;
  bool bridge;
  DesktopAndroidBridge::Fault fault;
  bool adsManager;
  // Two means one line for the win's request and one for the loss's; the repeated calls add none.
  int errorLines;
};

class HudAdRefusedTest : public HudTest, public ::testing::WithParamInterface<RefusalCase> {};

// Whatever the activity does with the request, the player's result stands.
TEST_P(HudAdRefusedTest, TheResultGoesOnAsWithoutAnAdsManager) {
  const RefusalCase& c = GetParam();
  play("7");
  if (!c.adsManager) {
    rt.Destroy(&AdManager::Instance(rt)->gameObject());
    frames(1);
  }
  if (!c.bridge) rt.services().android = nullptr;
  android.setFault(c.fault);
  prefs->SetInt("Stars", 2);
  hud->Win();
  hud->Fail();
  frames(1);
  hud->Win();
  hud->Fail();
  EXPECT_TRUE(open("WinPanel"));
  EXPECT_EQ(litStars(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(prefs->GetInt("7"), 1);
  EXPECT_TRUE(open("LosePanel"));
  EXPECT_EQ(errorLines(), c.errorLines);
  if (c.errorLines) {
    EXPECT_EQ(rt.log().entries().back().text.rfind("Interstitial not shown: ", 0), 0u) << rt.log().entries().back().text;
  }
  EXPECT_EQ(android.liveHandles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudAdRefusedTest,
    ::testing::Values(RefusalCase{"NoCurrentActivity", true, DesktopAndroidBridge::Fault::NoActivity, true, 2},
                      RefusalCase{"NoSuchMethod", true, DesktopAndroidBridge::Fault::NoSuchMethod, true, 2},
                      RefusalCase{"NoBridge", false, DesktopAndroidBridge::Fault::None, true, 2},
                      RefusalCase{"NoAdsManager", true, DesktopAndroidBridge::Fault::None, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
  const char* name;
  const char* button;  // below the HUD; empty: the Back key
  std::string scene;   // from level "15"
  // -1 is the default for a missing key: the ways to the level list store 15, while restarting and
  // Next write nothing.
  int levelNumber;     // "LevelNumber" right after
};

class HudLeaveTest : public HudTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(HudLeaveTest, ButtonsAndTheBackKeyLoadTheirScene) {
  const LeaveCase& c = GetParam();
  play("15");
  if (std::string(c.button).empty()) {
    key(Key::Escape);
  } else {
    click(c.button);
    frames(1);
  }
  EXPECT_EQ(rt.activeSceneName(), c.scene);
  EXPECT_EQ(prefs->GetInt("LevelNumber", -1), c.levelNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudLeaveTest,
    ::testing::Values(LeaveCase{"BackKey", "", "LevelSelection", 15},
                      LeaveCase{"MenuButton", "Playfield/MenuButton", "LevelSelection", 15},
                      LeaveCase{"WinPanelList", "WinPanel/Card/LevelSelection", "LevelSelection", 15},
                      LeaveCase{"LosePanelList", "LosePanel/Card/LevelSelection", "LevelSelection", 15},
                      LeaveCase{"Restart", "Playfield/RestartButton", "15", -1},
                      LeaveCase{"WinPanelRestart", "WinPanel/Card/Restart", "15", -1},
                      LeaveCase{"Next", "WinPanel/Card/Next", "16", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The real level 7: Restart pressed (the HUD's own button, a finger down in
// frame 29 and up in frame 30), then the Back key in frame 33, while the fade
// darkens for the restart. The restart asked for first is the load that is
// made; the key reaches nothing of the level that is going.
TEST_F(HudTest, TheBackKeyWhileTheRestartFadesOutIsHeldBackAndTheRestartStands) {
  useShippedLevel(7);
  play("7");
  std::vector<std::string> loaded;
  rt.onSceneLoaded = [&](const std::string& name, int) { loaded.push_back(name); };
  const Vec2 restart = middleOf(*object("Playfield/RestartButton"));
  for (int frame = 1; frame <= 40 && loaded.empty(); ++frame) {
    Game::play.frame([&](Input& in) {
      if (frame == 29) in.pointerDown(restart);
      if (frame == 30) in.pointerUp(restart);
      if (frame == 33) in.keyDown(Key::Escape);
      if (frame == 34) in.keyUp(Key::Escape);
    });
  }
  frames(60);
  EXPECT_EQ(loaded, std::vector<std::string>{"7"});
  EXPECT_EQ(rt.activeSceneName(), "7");
  EXPECT_EQ(prefs->GetInt("LevelNumber", -1), -1) << "the way back to the list wrote nothing";
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(HudTest, BackwardAndForwardStepThroughTheBuildList) {
  play("15");
  hud->Backward();
  frames(1);
  EXPECT_EQ(rt.activeSceneName(), "14");
  // The component is fetched anew because hud belonged to the scene of level 15, which Backward()
  // has left.
  rt.FindWithTag("ButtonCanvas")->GetComponent<ButtonCanvas>()->Forward();
  frames(1);
  EXPECT_EQ(rt.activeSceneName(), "15");
}

TEST_F(HudTest, EachLevelStartSendsOneAnalyticsEventNamingTheLevel) {
  FileAnalytics analytics(data / "analytics.jsonl", rt);
  // Attached before play() so that the first level start is recorded.
  rt.services().analytics = &analytics;
  play("7");
  hud->Restart();
  frames(2);
  // Detached because the analytics object is local to this test and is destroyed before the
  // runtime.
  rt.services().analytics = nullptr;
  std::ifstream in(data / "analytics.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"]);
  // One event is from play() and one from the restart; passing through the main menu must add
  // none.
  EXPECT_EQ(events, (std::vector<std::string>{"Level7", "Level7"}));
}

}  // namespace
}  // namespace ps
