#pragma once
// Presses every button and every handled key of a scene the way a player
// does, through the real runtime, the real scene files, the real physics and
// a real preferences file: each press from a fresh start of the game, the
// scene reached and settled, then a second press of every button of what the
// first one opened. After each it looks for what a player would be stuck
// with: an error on the log, a fade or an overlay still over the screen, a
// scene outside the build list, a panel that nothing closes, saved progress
// gone that the press did not mean to delete.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/input.h"

namespace ps::playtest {

// One thing a player does: a press on a button (its object path in the
// scene) or a key going down for one frame.
struct Press {
  std::string button;  // empty for a key
  Key key = Key::Escape;

  static Press on(std::string buttonPath) { return {std::move(buttonPath), Key::Escape}; }
  static Press of(Key k) { return {{}, k}; }
  bool isKey() const { return button.empty(); }
  std::string name() const;  // "LevelHud/Playfield/MenuButton", "key Escape"
  bool operator==(const Press&) const = default;
};

// A run of presses from a fresh start of `scene`, and what it led to.
struct PathResult {
  std::string scene;
  std::vector<Press> presses;  // empty: the fresh start alone
  std::string shown;           // the scene shown at the end, "(quit)" when the game ended
  std::vector<std::string> faults;
  std::string note;  // what was seen (a panel opened, screens not tried again)

  bool ok() const { return faults.empty(); }
  // "7 > LevelHud/Playfield/MenuButton > key Escape"
  std::string name() const;
};

struct CrawlOptions {
  std::filesystem::path data;  // the game's data folder
  std::filesystem::path work;  // the crawler's own folder: the user folder, the saved progress
  // The scene the game starts on, before the scene crawled is loaded: what
  // it keeps across scene loads is there in every scene, as in a player's run.
  std::string firstScene = "MainMenu";
  int width = 1080;
  int height = 1920;
  int depth = 2;
  // What is saved when each press begins; the crawler checks none of it is lost.
  std::map<std::string, int> saved = someProgress();

  // Levels 1 to 30 won with their best stars, the last win's stars, both
  // volumes turned down, box-throw progress, its sound off and Play pressed
  // before, screenshots taken.
  static std::map<std::string, int> someProgress();
};

class ButtonCrawler {
 public:
  explicit ButtonCrawler(CrawlOptions options);

  // Every path from the scene: the fresh start, each press, each second
  // press. `progress` hears of each path as it ends.
  std::vector<PathResult> crawl(const std::string& scene,
                                const std::function<void(const PathResult&)>& progress = nullptr);

  // The build list of the data folder.
  std::vector<std::string> buildList() const;

 private:
  struct Screen;
  struct Outcome;
  Outcome play(const std::string& scene, const std::vector<Press>& presses);

  CrawlOptions options_;
  // Screens whose presses were tried, by what they show, with the path that
  // tried them: a screen reached again (every level's way to the same page
  // of the level list) is not tried twice.
  std::map<std::string, std::string> tried_;
};

// The saved entries of `before` that `after` has lost: gone, or progress
// (a level won, a level's best stars) gone down. A setting changed is not lost.
std::vector<std::string> savedDataLost(const std::map<std::string, int>& before,
                                       const std::map<std::string, int, std::less<>>& after);

// One line per path: "ok" or "FAULT", the path, the scene it ended on, its
// faults and notes; a summary line last.
std::string reportText(const std::vector<PathResult>& paths);

}  // namespace ps::playtest
