// Two runs of the game side by side in one process, stepped in turn frame
// by frame, as a solver's next run made before the last one goes, or two
// tests at once: what the game keeps across scene loads (the box-throw
// mode's state and cues, the instances its behaviours publish, the ads
// manager) is each run's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "boxmode/box_script.h"
#include "boxmode/game_controller.h"
#include "boxmode/game_manager.h"
#include "boxmode/object_throw_script.h"
#include "gadgets/pins.h"
#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "services/ad_manager.h"
#include "tests/support/flow_game.h"
#include "tests/support/play.h"
#include "tools/solver/perturb.h"

namespace ps {
namespace {

// The screen the stored throws were found on.
struct BoxGame : flow::Game {
  BoxGame() : flow::Game(540, 960) { rt.loadSceneNow("Game"); }
  GameManager& gm() { return GameManager::instance(rt); }
  bool bannerUp() { return rt.Find("Canvas")->findChild("Banner/Next")->GetComponent<Button>()->interactable; }
};

// `player` throws level 1's stored throw from its "Game" freshly loaded
// while `idler` only runs its frames, one frame of each in turn.
void throwBesides(BoxGame& player, BoxGame& idler) {
  runner::Replay win = runner::Replay::load(PINSLING_SOURCE_DATA "/solutions/box/1.txt");
  std::istringstream nothing;
  runner::Replay idle = runner::Replay::parse(nothing, "no presses");
  for (long f = 1; f <= win.lastFrame(); ++f) {
    runner::replayStep(player.rt, win, f, runner::kHeadlessFrame);
    runner::replayStep(idler.rt, idle, f, runner::kHeadlessFrame);
  }
}

TEST(TwoRuntimes, AWinInOneBoxThrowGameLeavesTheOthersStateAndCuesAlone) {
  BoxGame a, b;
  throwBesides(a, b);
  ASSERT_EQ(a.gm().CurrentGameState(), GameState::CompletedState);
  EXPECT_TRUE(a.bannerUp());
  EXPECT_EQ(b.gm().CurrentGameState(), GameState::PlayState);
  EXPECT_FALSE(b.bannerUp());
  EXPECT_FALSE(BoxScript::isBoxCloseReady(b.rt));
  for (BoxGame* g : {&a, &b}) {
    EXPECT_EQ(&GameController::GControlManager(g->rt)->gameObject().runtime(), &g->rt);
    EXPECT_EQ(&ObjectThrowScript::instanceObjThrow(g->rt)->gameObject().runtime(), &g->rt);
  }

  // The other way round, the first one's level still won: the second one's
  // new visit and its win are its own.
  b.rt.loadSceneNow("Game");
  throwBesides(b, a);
  EXPECT_EQ(b.gm().CurrentGameState(), GameState::CompletedState);
  EXPECT_TRUE(b.bannerUp());
  EXPECT_EQ(a.gm().CurrentGameState(), GameState::CompletedState);
  EXPECT_TRUE(a.bannerUp());
}

// Each run's main menu brings its own ads manager, which stays that run's
// first one across its scene loads, and a level won in one run asks that
// run's activity for the advertisement.
TEST(TwoRuntimes, EachRunKeepsItsOwnAdsManagerAndItsWinAsksItsOwnActivity) {
  flow::Game a, b;
  a.rt.loadSceneNow("MainMenu");
  b.rt.loadSceneNow("MainMenu");
  AdManager* adsA = AdManager::Instance(a.rt).get();
  AdManager* adsB = AdManager::Instance(b.rt).get();
  ASSERT_NE(adsA, nullptr);
  ASSERT_NE(adsB, nullptr);
  EXPECT_EQ(&adsB->gameObject().runtime(), &b.rt);

  b.rt.LoadScene("12");
  b.framesUntilScene("12");
  ASSERT_EQ(b.rt.activeSceneName(), "12");
  a.frames(1);
  b.frames(1);
  for (const char* pin : {"Pin 1", "Pin 2"}) b.rt.Find(pin)->GetComponent<Pins>()->ColorChange();
  for (int i = 0; i < 200; ++i) {
    a.frames(1);
    b.frames(1);
  }
  EXPECT_TRUE(b.rt.Find("LevelHud")->findChild("WinPanel")->activeSelf());
  EXPECT_EQ(b.adRequests(), 1);
  EXPECT_EQ(a.adRequests(), 0);
  EXPECT_EQ(AdManager::Instance(b.rt).get(), adsB);
  EXPECT_EQ(AdManager::Instance(a.rt).get(), adsA);
}


// A changed witness may win sooner than the stored one; a later tap of it then
// lands on the win panel's Restart and the level begins again while the
// replay goes on. Here: level 1's witness, then a tap on its win panel's
// Restart once the panel is up. What the solver makes of such a play is the
// level as the player left it, the same whatever the process played before
// (level 1's witness, the same play again), and the game's own log of it is
// the same in every runtime, frame by frame.
TEST(TwoRuntimes, APlayThatLeavesItsLevelGivesTheSameLogAndVerdictAfterAnyOtherPlay) {
  const std::filesystem::path data = PINSLING_SOURCE_DATA;
  const runner::Replay level1 = runner::Replay::load(data / "solutions" / "1.txt");
  // Where the win panel's Restart is, and a frame when the panel is up.
  runner::Replay leaving = level1;
  {
    GameRuntime probe({.dataDir = data});
    probe.loadSceneNow("1");
    runner::Replay r = level1;
    GameObject* restart = nullptr;
    long f = 1;
    for (; f <= r.lastFrame() + solver::kFramesPastLastEvent && !restart; ++f) {
      runner::replayStep(probe, r, f, runner::kHeadlessFrame);
      GameObject* panel = probe.Find("LevelHud")->findChild("WinPanel");
      if (panel && panel->activeSelf()) restart = panel->findChild("Card/Restart");
    }
    ASSERT_NE(restart, nullptr) << "level 1's witness no longer brings up its win panel";
    const Vec2 at = testing::middleOf(*restart);
    leaving.add({.frame = f + 30, .kind = runner::Replay::Kind::Down, .at = at});
    leaving.add({.frame = f + 31, .kind = runner::Replay::Kind::Up, .at = at});
  }
  const long last = leaving.lastFrame() + solver::kFramesPastLastEvent;
  auto playLogged = [&](GameRuntime& rt) {
    rt.loadSceneNow("1");
    const Ref<GameManagerNew> referee = rt.FindObjectOfType<GameManagerNew>();
    runner::Replay r = leaving;
    for (long f = 1; f <= last; ++f) runner::replayStep(rt, r, f, runner::kHeadlessFrame);
    EXPECT_TRUE(rt.log().contains("YouWin!"));
    EXPECT_FALSE(referee) << "the press on Restart did not leave the level";
    return rt.log().entries();
  };
  GameRuntime first({.dataDir = data});
  const std::vector<LogEntry> firstLog = playLogged(first);

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_TRUE(solver::replayWins(data, "1", level1));
    const solver::ReplayState left = solver::replayUntil(data, "1", leaving, last);
    EXPECT_TRUE(left.won);
    EXPECT_FALSE(left.lost);
    EXPECT_EQ(left.pinsLeft, 0);
    EXPECT_FALSE(left.ballOnSling);
    EXPECT_TRUE(solver::replayWins(data, "1", leaving));
  }

  GameRuntime again({.dataDir = data});
  const std::vector<LogEntry> againLog = playLogged(again);
  ASSERT_EQ(againLog.size(), firstLog.size());
  for (std::size_t i = 0; i < firstLog.size(); ++i) {
    EXPECT_EQ(againLog[i].frame, firstLog[i].frame) << "entry " << i;
    EXPECT_EQ(againLog[i].text, firstLog[i].text) << "entry " << i;
  }
}

}  // namespace
}  // namespace ps
