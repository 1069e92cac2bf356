#pragma once
// A winning replay changed the way a player's hand changes a shot: every pull
// a little longer or shorter, turned a little, every event a little late.
// A witness worth keeping wins under each of its margins, which is also what
// lets it win where floats round differently (another processor, another
// build).
#include <filesystem>
#include <string>
#include <vector>

#include "runner/replay.h"

namespace ps::solver {

struct Perturbation {
  float scale = 1.f;    // every pull's length times this, measured from its press
  float degrees = 0.f;  // every pull turned this far about its press, anticlockwise
  long delay = 0;       // every event this many frames later (earlier when negative; never before frame 1)

  // "pull +1%", "turn -1°", "late 2": how a report names it.
  std::string name() const;
};

// The five a stored witness must survive: pulls 1 % longer and shorter,
// turned 1° either way, every event 2 frames late.
const std::vector<Perturbation>& witnessMargins();
// Wider ones, measured and reported but not required.
const std::vector<Perturbation>& widerMargins();

// The replay with every pull changed: the points of the moves and the release
// that follow a press are placed again about the press; a tap (press and
// release at one point) stays where it is. Events without a press held (a
// move of the pointer alone) keep their place.
runner::Replay perturbed(const runner::Replay& replay, const Perturbation& p);

// A changed replay is played this long past its last event: a win that comes
// a little later than the stored one's still reaches its panel (the
// referee's popup delay is 2 s) with time for a bomb to go off after it.
inline constexpr long kFramesPastLastEvent = 300;

// Plays the replay headless from the level's start the way the runner and the
// level tests do (540 × 960, frames of 1/60 s) to kFramesPastLastEvent after
// its last event, and tells whether the level is won then with no bomb gone off.
// A play that leaves its level (a changed play wins sooner, and a later tap
// of it presses the win panel's Restart) ends there, as the level was left.
bool replayWins(const std::filesystem::path& dataDir, const std::string& level, runner::Replay replay);

// A play's last bits may depend on what the process ran before it, while a
// witness is judged as ctest runs it, a process for each margin. After this
// (called before any play), `replayWinsClean` plays each replay in a process
// forked from one that has played nothing yet. POSIX only; without it the
// play runs in this process.
void playInCleanProcesses();
// The replay of `text` (a replay file's lines) changed by `p`, played as
// `replayWins` does, in a clean process when there is one.
bool replayWinsClean(const std::filesystem::path& dataDir, const std::string& level, const std::string& text,
                     const Perturbation& p);

// Where a replay leaves the level at `frame`: what the solver compares a
// changed play with, shot by shot.
struct ReplayState {
  bool won = false;        // the referee saw no pin standing (its popup may be still to come)
  bool lost = false;       // a bomb went off, or no ball is left with pins standing
  int pinsLeft = 0;
  int ballsLeft = 0;
  bool ballOnSling = false;  // a ball waits in the pouch, ready for a press
};
ReplayState replayUntil(const std::filesystem::path& dataDir, const std::string& level, runner::Replay replay,
                        long frame);

// The margins of `margins` under which the replay still wins.
int marginsSurvived(const std::filesystem::path& dataDir, const std::string& level, const runner::Replay& replay,
                    const std::vector<Perturbation>& margins);

}  // namespace ps::solver
