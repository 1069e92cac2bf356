#pragma once
// One headless play of a pin level from its start, as the runner plays it
// with a replay: a fresh runtime, frames of 1/60 s, pointer events in world
// units placed through the main camera. Shots are made as soon as a ball has
// rested on the sling for a moment, so a play is fully described by its list
// of pull points.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace ps {
class Runtime;
class GameManagerNew;
}  // namespace ps

namespace ps::solver {

// Where the pointer is let go, in world units; it was pressed on the ball.
// `wait` frames pass with the ball ready before the press, so that a shot can
// be timed to blinking lasers, cannons and moving scenery. A `tap` of 0 or
// more frames taps once during the shot: that long after the ball is caught
// in a bubble (on the bubble), or, in a level with flippers and no bubble
// catch, that long after the release (on the flipper nearest the ball).
struct Shot {
  Vec2 release;
  long wait = 0;
  long tap = -1;
};

struct Outcome {
  bool won = false;       // the referee saw no pin standing, and no bomb went off after
  bool lost = false;      // no ball left with pins standing
  int pinsLeft = 0;       // at the moment the play stopped
  int ballsLeft = 0;      // the referee's count; at a win, the stars
  long frames = 0;        // frames run; at a win, up to the frame the last pin went
  int shotsMade = 0;
  bool stuck = false;     // the last shot never ended
  long longestShot = 0;   // frames from a release until the ball was counted off or back on the sling
  std::string replay;     // the events of the shots made, in the runner's format
};

// What a play lets an onlooker see: every frame as it ends, and the level
// for a while after it was lost (its lose panel opens after the referee's
// delay).
struct Watch {
  std::function<void(Runtime& rt, long frame)> frame;
  long afterLoss = 0;
};

class LevelPlay {
 public:
  // A ball that has sat on the sling this long is taken to be ready; the
  // spring has settled it by then.
  static constexpr long kSettleFrames = 40;
  // A shot that has not ended this long after its release is given up on.
  static constexpr long kLongestShot = 1200;
  // Longer than the referee's popup delay (2 s in every level).
  static constexpr long kWinConfirmFrames = 130;

  // Played on a screen of that many pixels (the runner's default: 9:16).
  LevelPlay(const std::filesystem::path& dataDir, const std::string& scene, int screenWidth = 540,
            int screenHeight = 960);
  ~LevelPlay();

  // Plays the shots one after the other; stops at a win, a loss, or once the
  // ball after the last shot is ready on the sling (or no shot remains and
  // `idleFrames` have passed without one).
  Outcome play(const std::vector<Shot>& shots, long idleFrames = 0, const Watch* watch = nullptr);

  // Where a ball waits on the sling when the level starts.
  Vec2 rest() const { return rest_; }
  // Pins and balls the referee counts once the level has started.
  int pins() const { return pins_; }
  int balls() const { return balls_; }
  // Whether anything in the level moves or switches by the clock, so that
  // when a shot is made matters; and whether a tap can change a shot.
  bool timed() const { return timed_; }
  bool tappable() const { return tappable_; }
  // What the play loads, for replaying its events elsewhere.
  const std::filesystem::path& dataDir() const { return data_; }
  const std::string& scene() const { return scene_; }

 private:
  std::filesystem::path data_;
  std::string scene_;
  int width_, height_;
  Vec2 rest_{};
  int pins_ = 0;
  int balls_ = 0;
  bool timed_ = false;
  bool tappable_ = false;
};

// The replay file of a won play, events only: the play's own events and one
// idle move once the win panel has been up a while, so that a plain headless
// run lasts until then.
std::string witnessEvents(const Outcome& won, Vec2 rest);
inline constexpr long kPanelFrames = 150;  // the win panel is up this long after the win

// The text of a coordinate as written to a replay, and the float it reads back
// as, so that a play and the replay of its file see the same numbers.
std::string coordinate(float v);
float asWritten(float v);

}  // namespace ps::solver
