#pragma once
// Plays the box-throw game headless through the real runtime, Bullet and the
// runner's replay step, the way `pinsling --headless --scene Game --input
// FILE` plays it: throws written as replay lines, and the replays of
// data/solutions/box/<n>.txt, which reach level n by winning levels 1 to
// n - 1 with their own stored throws, each followed by the banner's Next.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vec.h"

namespace ps::boxsolver {

// One throw in the throw plane (world units): press at `press`, drag to
// `release`, let go there. The launch runs from the release back towards
// the press, 1.2 x the pull length squared fast.
struct Throw {
  Vec2 press;
  Vec2 release;
};

inline constexpr int kScreenWidth = 540;  // the runner's default screen
inline constexpr int kScreenHeight = 960;
inline constexpr long kDragFrames = 10;      // press to release
inline constexpr long kFlightFrames = 420;   // a throw that has not won by then has failed
inline constexpr long kBannerFrames = 40;    // from the win to the press on Next
inline constexpr long kSettleFrames = 36;    // from Next to the next throw: the new box has opened
// The fixed physics step is 0.02 s and a frame 1/60 s: every throw starts on
// a frame that is a multiple of six, so its steps fall at the same moments
// whether the level was reached by a whole replay or picked directly.
inline constexpr long kPhase = 6;

// The banner's next button, as a point of the throw plane: the same on every
// 9:16 screen (the canvas and the camera's view both fit that shape whole).
// `verticalFov` is the angle the camera shows on such a screen, degrees.
Vec2 nextButtonPoint(float verticalFov);

// The replay lines of a throw pressed at `frame`.
std::string throwLines(long frame, const Throw& t);

long alignedFrame(long atLeast);

// A run of the "Game" scene in a fresh runtime (the mode's shared state
// forgotten first, as at the start of the program).
class BoxRun {
 public:
  explicit BoxRun(const std::filesystem::path& data);
  ~BoxRun();
  BoxRun(const BoxRun&) = delete;
  BoxRun& operator=(const BoxRun&) = delete;

  // Plays replay text from frame `from` (inclusive) up to `to`, stopping
  // early (returning the frame) when the level index `level` is completed.
  std::optional<long> playUntilWon(const std::string& replayText, long from, long to, int level);
  // Builds level index `level` the way the banner's Next does, `level` times.
  void pickLevel(int level);
  // Removes the ball and builds the current level afresh (in the next
  // frame), as the banner's Next leaves it for the level's first throw.
  void rebuildLevel();
  long frame() const { return frame_; }
  int currentLevel() const;
  bool completed() const;
  bool ballGone() const;
  // The banner's next button on this run's screen.
  Vec2 nextButton() const;
  // Where the thrown ball is, when there is one.
  std::optional<Vec3> ballPosition() const;

 private:
  struct Impl;
  Impl* impl_;
  long frame_ = 0;
};

// The winning throw of one level found by `solveLevel`, with the frame its
// level was completed in, counted from its press.
struct Found {
  Throw shot;
  long framesToWin = 0;
};

// The throw as a replay line holds it (world units to three places), so that
// what the solver measures is what it stores.
Throw asStored(const Throw& t);

// A throw with its pull (release minus press) scaled by `pullScale` and
// turned `turnDegrees` about the press: the same throw as a finger repeats it.
Throw perturbed(const Throw& t, float pullScale, float turnDegrees);

// The changes a stored throw must win through: its pull 2 % and 4 % longer
// and shorter, and turned 2 degrees either way.
struct Margin {
  float pullScale;
  float turnDegrees;
};
inline constexpr Margin kMargins[] = {{0.96f, 0.f}, {0.98f, 0.f}, {1.02f, 0.f}, {1.04f, 0.f}, {1.f, -2.f}, {1.f, 2.f}};
// Wider ones, which only rank throws that pass every one of kMargins.
inline constexpr Margin kWideMargins[] = {{0.94f, 0.f}, {1.06f, 0.f}, {1.f, -3.f}, {1.f, 3.f}};

// One level picked directly (the banner's Next pressed as many times in one
// frame) in runs of their own, each throw at the level built afresh, as the
// level's first throw in the whole replay meets it.
class PickedLevel {
 public:
  PickedLevel(const std::filesystem::path& data, int level, bool freshEach = false);
  ~PickedLevel();
  bool wins(const Throw& t);

 private:
  void fresh();
  std::filesystem::path data_;
  int level_;
  bool freshEach_;
  std::unique_ptr<BoxRun> run_;
  long at_ = 12;
  int thrown_ = 0;
};

// The throws of a stored replay, in order: its groups of a down, moves and
// an up over the throw area (the banner's presses left out).
std::vector<Throw> readThrows(const std::filesystem::path& replay);

// Candidate throws, most promising first, for a level of that index.
std::vector<Throw> candidateThrows();

// The whole replay text through level `levels.size()`, each level thrown at
// the first aligned frame after the previous one was won and its Next
// pressed; `wonAt` gets the frame each level was won in (as played).
// Empty when a level of the chain is not won.
std::string chainText(const std::filesystem::path& data, const std::vector<Throw>& levels,
                      std::vector<long>* wonAt = nullptr);

}  // namespace ps::boxsolver
