// The real level list and main menu: where the list opens, which buttons are
// open, unlock all, delete everything, and saved progress that survives a
// game killed in the middle of unlock all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "match/level_selction_canvas.h"
#include "match/level_unlock.h"
#include "platform/physics2d/components.h"
#include "platform/ui/ui.h"
#include "services/ad_manager.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

class LevelListTest : public ::testing::Test, protected flow::Game {
 protected:
  void list() {
    rt.loadSceneNow("LevelSelection");
    canvas = rt.Find("Canvas")->GetComponent<LevelSelctionCanvas>();
  }
  GameObject& button(int n) { return *rt.Find("Canvas")->findChild("List/Levels/Level " + std::to_string(n)); }
  bool isOpen(int n) {
    GameObject& b = button(n);
    const bool open = b.GetComponent<Button>()->interactable;
    // The look goes with the state.
    const Image& face = *b.child(0)->GetComponent<Image>();
    EXPECT_TRUE(face.sprite);
    if (!face.sprite) return false;
    EXPECT_EQ(face.sprite.asset->name, open ? "level_button_open.png" : "level_button_locked.png") << n;
    EXPECT_EQ(b.child(0)->GetComponent<Rigidbody2D>()->getBodyType(),
              open ? BodyType2D::Dynamic : BodyType2D::Static) << n;
    Text& label = *b.GetComponentInChildren<Text>();
    EXPECT_EQ(label.enabled(), open) << n;
    if (open) {
      EXPECT_EQ(label.text, std::to_string(n));
    }
    return open;
  }
  int openButtons() {
    int k = 0;
    for (int n = 1; n <= 250; ++n) k += button(n).GetComponent<Button>()->interactable;
    return k;
  }
  // A finger on the middle of an element, down in one frame and up in the next.
  void press(GameObject& element) {
    tap(middleOf(element));
    frames(1);
  }
  float listY() { return canvas->levelContainer->anchoredPosition.y; }

  LevelSelctionCanvas* canvas = nullptr;
};

struct PageCase {
  int levelNumber;
  float y;  // 777: left where it was
  int page;  // -1: none
};

class LevelListPageTest : public LevelListTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelListPageTest, OpensOnThePageOfTheLevelLeftAndShowsItsTwelveButtons) {
  const PageCase& c = GetParam();
  prefs->SetInt("LevelNumber", c.levelNumber);
  list();
  canvas->levelContainer->anchoredPosition = {0, 777};  // so that "left alone" shows
  frames(1);
  EXPECT_EQ(listY(), c.y);
  EXPECT_EQ(prefs->GetInt("LevelNumber", -1), 0) << "consumed in every case";
  if (c.page < 0) return;
  // The layout agrees with difference and initialValue: the page's twelve
  // buttons are in the view, the neighbours' are not.
  const Rect view = rt.Find("Canvas")->findChild("List")->GetComponent<RectTransform>()->rect();
  auto inView = [&](int n) {
    const Rect r = button(n).GetComponent<RectTransform>()->rect();
    return r.y >= view.y && r.y + r.height <= view.y + view.height;
  };
  const int first = 12 * c.page + 1, last = std::min(first + 11, 250);
  for (int n = first; n <= last; ++n) EXPECT_TRUE(inView(n)) << n;
  if (first > 1) {
    EXPECT_FALSE(inView(first - 1));
  }
  if (last < 250) {
    EXPECT_FALSE(inView(last + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(LevelList, LevelListPageTest,
                         ::testing::Values(PageCase{12, 13922, 0}, PageCase{13, 12404, 1}, PageCase{120, 260, 9},
                                           PageCase{121, -1258, 10}, PageCase{240, -14920, 19},
                                           PageCase{241, -16438, 20}, PageCase{250, -16438, 20},
                                           PageCase{0, 777, -1}, PageCase{251, 777, -1}, PageCase{-3, 777, -1}),
                         [](const auto& info) {
                           int n = info.param.levelNumber;
                           return n < 0 ? "LevelMinus" + std::to_string(-n) : "Level" + std::to_string(n);
                         });

TEST_F(LevelListTest, FromTheMainMenuTheListStaysWhereItsSceneSetsIt) {
  rt.loadSceneNow("MainMenu");
  frames(1);
  rt.Find("Canvas")->findChild("Play")->GetComponent<Button>()->click();
  framesUntilScene("LevelSelection");
  ASSERT_EQ(rt.activeSceneName(), "LevelSelection");
  canvas = rt.Find("Canvas")->GetComponent<LevelSelctionCanvas>();
  frames(1);
  EXPECT_EQ(listY(), 13922);
  EXPECT_EQ(prefs->GetInt("LevelNumber", -1), 0);
}

TEST_F(LevelListTest, ALeftoverLevelNumberFromAnEarlierRunIsHonouredOnceAndCleared) {
  prefs->SetInt("LevelNumber", 40);
  openPrefs();  // the game ended between the level and the list
  list();
  frames(1);
  EXPECT_EQ(listY(), 13922 - 3 * 1518);
  openPrefs();
  EXPECT_EQ(prefs->GetInt("LevelNumber", -1), 0);
  list();
  canvas->levelContainer->anchoredPosition = {0, 777};
  frames(1);
  EXPECT_EQ(listY(), 777);
}

TEST_F(LevelListTest, AFreshStoreOpensLevelOneOnlyAndAWinOpensTheNextLevel) {
  list();
  frames(1);
  EXPECT_TRUE(isOpen(1));
  EXPECT_FALSE(isOpen(2));
  EXPECT_EQ(openButtons(), 1);
  prefs->SetInt("7", 1);
  prefs->SetInt("9", 2);  // not a value a win writes: still locked
  frames(1);
  EXPECT_TRUE(isOpen(8));
  EXPECT_FALSE(isOpen(7));
  EXPECT_FALSE(isOpen(10));
  EXPECT_EQ(openButtons(), 2);
}

TEST_F(LevelListTest, UnlockAllWritesTheKeysZeroTo249AndOpensEveryButtonInTheNextFrame) {
  list();
  frames(1);
  rt.Find("Canvas")->findChild("Header/UnlockAll")->GetComponent<Button>()->click();
  EXPECT_EQ(rt.log().count("AllUnlocked"), 1);
  for (int i = 0; i < 250; ++i) ASSERT_EQ(prefs->GetInt(std::to_string(i), -1), 1) << i;
  EXPECT_EQ(prefs->GetInt("250", -1), -1);
  openPrefs();
  EXPECT_EQ(prefs->GetInt("249", -1), 1) << "on disk";
  frames(1);
  EXPECT_EQ(openButtons(), 250);
  EXPECT_TRUE(isOpen(250));
}

TEST_F(LevelListTest, TheDKeyDeletesEverythingAndTheNextFrameShowsIt) {
  for (const char* k : {"1", "2", "Stars", "levelNos", "SoundStatus", "IsFirstTime", "number"}) prefs->SetInt(k, 1);
  list();
  frames(1);
  ASSERT_EQ(openButtons(), 3);
  key(Key::D);
  EXPECT_TRUE(isOpen(1));
  for (const char* k : {"1", "2", "Stars", "levelNos", "SoundStatus", "IsFirstTime", "number"})
    EXPECT_EQ(prefs->GetInt(k, -1), -1) << k;
  frames(1);
  EXPECT_EQ(openButtons(), 1);
  openPrefs();
  EXPECT_EQ(prefs->GetInt("1", -1), -1) << "on disk";
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(LevelListTest, AnOpenButtonLoadsItsLevelAndTheBackKeyTheMainMenu) {
  list();
  frames(1);
  press(button(2));  // locked: the press does nothing
  EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
  EXPECT_FALSE(rt.pendingScene());
  press(button(1));
  framesUntilScene("1");
  EXPECT_EQ(rt.activeSceneName(), "1");
  list();
  key(Key::Escape);
  framesUntilScene("MainMenu");
  EXPECT_EQ(rt.activeSceneName(), "MainMenu");
  // The header's back button, under a finger, does what the Back key does.
  list();
  frames(1);
  GameObject* back = rt.Find("Canvas")->findChild("Header/Back");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetComponent<Button>(), nullptr);
  press(*back);
  framesUntilScene("MainMenu");
  EXPECT_EQ(rt.activeSceneName(), "MainMenu");
}

TEST_F(LevelListTest, ALevelArgumentThatNamesNoSceneIsOneLineAndNothingElse) {
  prefs->SetInt("5", 1);
  list();
  frames(1);
  for (const char* bad : {"251", "../../etc/passwd", ""}) {
    canvas->GoToLevel(bad);
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "LevelSelection") << bad;
  }
  EXPECT_EQ(errorLines(), 3);
  EXPECT_NE(rt.log().entries().back().text.find("no such scene"), std::string::npos) << rt.log().entries().back().text;
  openPrefs();
  EXPECT_EQ(prefs->GetInt("5"), 1);
}

TEST_F(LevelListTest, TheAdsManagerOfTheMainMenuOutlivesTheListAndTheListsCopyGoes) {
  rt.loadSceneNow("MainMenu");
  Ref<AdManager> first = AdManager::Instance(rt);
  ASSERT_TRUE(first);
  frames(1);
  rt.LoadScene("LevelSelection");
  framesUntilScene("LevelSelection");
  rt.LoadScene("3");
  framesUntilScene("3");
  ASSERT_EQ(rt.activeSceneName(), "3");
  EXPECT_EQ(AdManager::Instance(rt).get(), first.get());
  int managers = 0;
  for (const auto& o : rt.sceneObjects()) managers += o->GetComponent<AdManager>() != nullptr;
  EXPECT_EQ(managers, 1);
}

// Unlock all pressed, and the game killed at some moment of it or after.
// The frame of the press goes to the disk as one replace: a game killed
// before that frame completed has none of its 250 keys, one killed later has
// all. The earlier progress stays either way, and the file always loads.
TEST_F(LevelListTest, AGameKilledDuringUnlockAllKeepsEverythingWrittenBeforeAndAReadableFile) {
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Progress from before the press.
    prefs->DeleteAll();
    prefs->SetInt("Stars", 2);
    prefs->SetInt("300", 7);
    prefs->commit();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      openPrefs();
      list();
      if (::write(report[1], "r", 1) != 1) ::_exit(2);
      canvas->UnlockAll();
      frames(1);
      if (::write(report[1], "f", 1) != 1) ::_exit(2);
      for (;;) frames(1);  // playing on until killed
    }
    ::close(report[1]);
    char c;
    ASSERT_EQ(::read(report[0], &c, 1), 1);
    // The last round waits for the frame to complete, the others kill at
    // some moment from the press on.
    if (round == kRounds - 1)
      ASSERT_EQ(::read(report[0], &c, 1), 1);
    else
      std::this_thread::sleep_for(std::chrono::microseconds(round * 400));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool frameCompleted = round == kRounds - 1 || ::read(report[0], &c, 1) == 1;
    ::close(report[0]);

    const int before = errorLines();
    openPrefs();
    EXPECT_EQ(errorLines(), before) << "the file loads";
    int written = 0;
    for (int i = 0; i < 250; ++i) written += prefs->GetInt(std::to_string(i), -1) == 1;
    if (frameCompleted) {
      EXPECT_EQ(written, 250);
    } else {
      EXPECT_TRUE(written == 0 || written == 250) << written;
    }
    EXPECT_EQ(prefs->GetInt("Stars"), 2);
    EXPECT_EQ(prefs->GetInt("300"), 7);
    for (const auto& e : flow::fs::directory_iterator(data)) {
      EXPECT_EQ(e.path().filename().string().find(".unreadable"), std::string::npos) << e.path();
    }
  }
}

}  // namespace
}  // namespace ps
