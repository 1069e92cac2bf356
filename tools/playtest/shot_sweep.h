#pragma once
// The shot sweep: plays every pin level, every box-throw level and the three
// older launchers' scenes headless through the real runtime, the shipped
// scene files and the real physics, with a fixed grid of shots, and checks
// what a player would see go wrong: a shot that holds the game past the
// slingshot ball's bound, a level that never reaches its win or lose panel,
// a HUD ball count that is not the referee's, a lose panel that gives the
// wrong reason, a box throw that never ends. docs/shot_sweep.csv is its
// table (tools/playtest/shot_sweep writes it, the level tests check it).
#include <filesystem>
#include <string>
#include <vector>

namespace ps::playtest {

// One line of the table: a pin level ("13"), a box-throw level ("box 7") or a
// launcher scene ("ClassicSling").
struct Row {
  std::string scene;
  int plays = 0;         // plays from the scene's start
  int shots = 0;         // shots (throws, swipes) made over them
  int wins = 0;          // plays that reached the win panel (box: throws that completed the level)
  long longestShot = 0;  // frames from a release to the shot's end
  std::string longestWhat;  // the shot that took longest, and where its ball was if its time ran out
  int timeUps = 0;       // shots ended by the slingshot ball's time bound
  std::string fault;     // the first fault seen, with the shot that shows it; empty when none

  bool operator==(const Row&) const = default;
};

// The longest a shot may last: the slingshot ball's default maxShotTime
// (10 s of play) and the frame that counts it off.
long shotBound();

// The pin levels, box-throw levels and launcher scenes in the table's order.
std::vector<std::string> sweptScenes();

// The sweep of one scene, as named in the table. `unbounded` lifts the
// slingshot ball's bounds (maxShotTime, outOfViewTime) in the pin levels:
// what the sweep finds without them.
Row sweep(const std::filesystem::path& data, const std::string& scene, bool unbounded = false);

// The table as a CSV text, and read back; a missing file reads as no rows.
std::string csv(const std::vector<Row>& rows);
std::vector<Row> readCsv(const std::filesystem::path& file);

}  // namespace ps::playtest
