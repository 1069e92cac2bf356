// The referee of a pin level, with its HUD's result panels, in a scene of
// its own: the tests play the ball's part by lowering noOfBalls, and knock
// the scene's one pin by hand; what lost a level is kept for the lose panel.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gadgets/pins.h"
#include "match/game_manager_new.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class RefereeTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  RefereeTest()
      : GamePlay({.dataDir = PINSLING_TEST_DATA "/game", .seed = 1, .screenWidth = 540, .screenHeight = 960}) {}
  void SetUp() override {
    prefs = std::make_unique<Preferences>(tmp / "prefs.json", rt.log());
    rt.services().prefs = prefs.get();
    rt.loadSceneNow(PINSLING_TEST_DATA "/game/scenes/referee.json");
    gm = rt.Find("GameManager")->GetComponent<GameManagerNew>();
    pin = rt.Find("Pin")->GetComponent<Pins>();
  }
  void TearDown() override {
    rt.services().prefs = nullptr;
    prefs.reset();
  }
  // Whether the referee has seen every pin gone within `most` frames.
  bool decidedWithin(int most) {
    return until([&] { return rt.log().contains("Stars- " + std::to_string(gm->noOfBalls)); }, most);
  }
  bool open(const char* panel) { return rt.Find(panel) != nullptr; }
  int count(const char* tag) { return static_cast<int>(rt.FindGameObjectsWithTag(tag).size()); }

  ps::testing::TempFolder tmp{"pinsling-referee"};
  std::unique_ptr<Preferences> prefs;
  GameManagerNew* gm = nullptr;
  Pins* pin = nullptr;
};

struct StarsCase {
  int ballsCountedOff;
  int stars;
};

class RefereeStarsTest : public RefereeTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(RefereeStarsTest, AreTheBallsNotYetCountedOffWhenTheLastPinFalls) {
  frames(70);
  gm->noOfBalls -= GetParam().ballsCountedOff;
  pin->ColorChange();
  ASSERT_TRUE(decidedWithin(3));
  EXPECT_EQ(prefs->GetInt("Stars", -1), GetParam().stars);
  // The win panel waits popupDelay (2 s) after the decision, to the frame.
  frames(119);
  EXPECT_FALSE(open("WinPanel"));
  EXPECT_EQ(rt.log().count("YouWin!"), 0);
  frames(1);
  EXPECT_TRUE(open("WinPanel"));
  EXPECT_EQ(rt.log().count("YouWin!"), 1);
  EXPECT_EQ(count("Confetti"), 1);
  EXPECT_EQ(prefs->GetInt("referee"), 1) << "the scene's name is the level key of a won level";
  frames(200);
  EXPECT_EQ(rt.log().count("YouWin!"), 1) << "Stars is written once, so one win";
  EXPECT_FALSE(open("LosePanel"));
}

INSTANTIATE_TEST_SUITE_P(Referee, RefereeStarsTest,
                         ::testing::Values(StarsCase{0, 3}, StarsCase{1, 2}, StarsCase{2, 1}),
                         [](const auto& info) { return "CountedOff" + std::to_string(info.param.ballsCountedOff); });

struct LockCase {
  const char* name;
  bool mainMenu;
  int extraPinsCountedOut;  // a pin counted out twice leaves noOfPins below zero
  bool ballLocked;
  bool winPanel;
};

class RefereeBallLockTest : public RefereeTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RefereeBallLockTest, AfterTheLastPin) {
  const LockCase& c = GetParam();
  gm->mainMenu = c.mainMenu;
  frames(70);
  GameObject* ball = rt.FindWithTag("Player");
  EXPECT_EQ(ball->layer(), 0);
  pin->ColorChange();
  frames(1);  // the pin counts itself out
  gm->noOfPins -= c.extraPinsCountedOut;
  frames(1);
  EXPECT_EQ(ball->layer(), c.ballLocked ? 2 : 0);
  frames(130);
  EXPECT_EQ(open("WinPanel"), c.winPanel);
  EXPECT_EQ(ball->layer(), c.ballLocked ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Referee, RefereeBallLockTest,
                         ::testing::Values(LockCase{"Level", false, 0, true, true},
                                           LockCase{"PinsBelowZero", false, 1, false, true},
                                           LockCase{"MainMenu", true, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
  const char* name;
  int balls;
  bool knockAtOnce;
  const char* panel;
};

class RefereeFirstSecondTest : public RefereeTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RefereeFirstSecondTest, DecidesNothingBeforeTheOneSecondMark) {
  const MarkCase& c = GetParam();
  gm->noOfBalls = c.balls;
  // Quarter-second frames add up to exactly 1 s in the fourth frame, so the
  // decision falls there and the panel popupDelay later, at 3 s (frame 12).
  runner::Driver quarters{rt, nullptr, 0.25f};
  quarters.frames(1);
  if (c.knockAtOnce) pin->ColorChange();
  quarters.frames(2);
  EXPECT_FALSE(rt.log().contains("Stars- 3"));
  quarters.frames(1);
  EXPECT_EQ(rt.log().contains("Stars- 3"), c.knockAtOnce);
  quarters.frames(7);
  EXPECT_FALSE(open(c.panel));
  quarters.frames(1);
  EXPECT_TRUE(open(c.panel));
}

INSTANTIATE_TEST_SUITE_P(Referee, RefereeFirstSecondTest,
                         ::testing::Values(MarkCase{"AllPinsDownAtOnceWins", 3, true, "WinPanel"},
                                           MarkCase{"NoBallsFromTheStartLoses", 0, false, "LosePanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefereeTest, LastBallGoneWithAPinStandingLosesAndAPinFallingLaterStillWinsWithNoStar) {
  frames(70);
  gm->noOfBalls = 0;  // the last ball counted off; the referee sees it next frame
  frames(120);
  EXPECT_FALSE(open("LosePanel"));
  frames(1);
  EXPECT_TRUE(open("LosePanel"));
  EXPECT_EQ(rt.log().count("GameOver"), 1);
  frames(10);
  EXPECT_EQ(rt.log().count("GameOver"), 11) << "one per frame from popupDelay after the loss";
  EXPECT_EQ(prefs->GetInt("Stars", -1), -1) << "a loss writes no stars";

  pin->ColorChange();
  ASSERT_TRUE(decidedWithin(3));
  EXPECT_EQ(prefs->GetInt("Stars", -1), 0);
  frames(120);
  EXPECT_TRUE(open("WinPanel"));
  EXPECT_TRUE(open("LosePanel"));
  EXPECT_EQ(prefs->GetInt("referee"), 1) << "a win with no star still completes the level";
  // No new loss sequences once stop is set: the last pending ones run out.
  frames(130);
  int gameOvers = rt.log().count("GameOver");
  frames(30);
  EXPECT_EQ(rt.log().count("GameOver"), gameOvers);
}

TEST_F(RefereeTest, BombBeforeTheWinPanelTurnsTheWinIntoALoss) {
  frames(70);
  pin->ColorChange();
  ASSERT_TRUE(decidedWithin(3));
  frames(60);
  gm->gameOver = true;
  gm->CheckStatus();
  frames(119);
  EXPECT_FALSE(open("LosePanel"));
  frames(1);
  EXPECT_TRUE(open("LosePanel"));
  frames(200);
  EXPECT_FALSE(open("WinPanel"));
  EXPECT_EQ(rt.log().count("YouWin!"), 0);
  EXPECT_EQ(prefs->GetInt("referee"), 0);
}

// What the lose panel will say is the first cause of the loss: a bomb set
// off after the last ball was spent did not lose the level.
TEST_F(RefereeTest, KeepsTheFirstCauseOfALoss) {
  frames(70);
  EXPECT_EQ(gm->loseReason, LoseReason::None);
  gm->lastBallOnLaser = true;
  gm->noOfBalls = 0;
  frames(1);
  EXPECT_EQ(gm->loseReason, LoseReason::Laser);
  gm->gameOver = true;
  gm->CheckStatus();
  EXPECT_EQ(gm->loseReason, LoseReason::Laser);
}

}  // namespace
}  // namespace ps
