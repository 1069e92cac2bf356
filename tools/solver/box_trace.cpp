// box_trace: plays one throw on one box-throw level (picked directly, as
// box_solver searches it) and prints where the ball is every few frames, for
// tuning a level's geometry.
//
//   box_trace LEVEL PRESS_X PRESS_Y RELEASE_X RELEASE_Y [EVERY]
//   box_trace LEVEL --scan X0 X1 Y0 Y1   the candidate throws whose ball passes through that box
//   box_trace --chain REPLAY FROM [EVERY]  a whole stored replay, the ball from frame FROM on
//                                          (to hold a throw in the whole replay against the picked level)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/solver/box_play.h"

using namespace ps;
using namespace ps::boxsolver;

namespace {

// The candidates whose ball passes through [x0, x1] x [y0, y1], and how many of them win.
int scan(int level, float x0, float x1, float y0, float y1) {
  int through = 0, won = 0;
  for (const Throw& t : candidateThrows()) {
    BoxRun run(PINSLING_SOURCE_DATA);
    run.playUntilWon("", 1, 2, -1);
    run.pickLevel(level - 1);
    run.rebuildLevel();
    const long at = alignedFrame(std::max(12L, run.frame() + 3));
    const std::string lines = throwLines(at, t);
    bool in = false;
    float top = -99;
    long f = run.frame() + 1;
    for (; f <= at + kDragFrames + kFlightFrames; ++f) {
      if (run.playUntilWon(lines, f, f, level - 1)) break;
      const auto p = run.ballPosition();
      if (f > at + kDragFrames && !p) break;
      if (p && p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1) in = true;
      if (p && in) top = std::max(top, p->y);
    }
    const bool win = run.completed();
    won += win;
    if (in && through++ < 40)
      std::printf("press %.2f %.2f release %.2f %.2f: highest %.2f after, %s at frame %ld\n", t.press.x, t.press.y,
                  t.release.x, t.release.y, top, win ? "won" : "lost", f - at);
  }
  std::printf("%d through, %d won\n", through, won);
  return 0;
}

}  // namespace

// Plays a whole replay (a stored solution, perhaps with one throw changed)
// and prints where the ball is every `every` frames from frame `from` on.
int chain(const std::string& file, long from, long every) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  BoxRun run(PINSLING_SOURCE_DATA);
  long last = 0;
  int level = 0;  // the replay's last level, the one it ends by winning
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("# Level ", 0) == 0) level = std::stoi(line.substr(8));
    if (!line.empty() && line[0] != '#') last = std::max(last, std::stol(line));
  }
  const std::string lines = text.str();
  for (long f = 1; f <= last + kFlightFrames; ++f) {
    if (run.playUntilWon(lines, f, f, level - 1) && f >= from) {
      std::printf("frame %ld: won\n", f);
      return 0;
    }
    const auto p = run.ballPosition();
    if (p && f >= from && (f - from) % every == 0) std::printf("frame %ld (+%ld): %.2f %.2f %.2f\n", f, f - from, p->x, p->y, p->z);
  }
  std::printf("not won\n");
  return 1;
}

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--chain")
    return chain(argv[2], std::stol(argv[3]), argc > 4 ? std::stol(argv[4]) : 6);
  if (argc == 7 && std::string(argv[2]) == "--scan")
    return scan(std::stoi(argv[1]), std::stof(argv[3]), std::stof(argv[4]), std::stof(argv[5]), std::stof(argv[6]));
  if (argc < 6) {
    std::fprintf(stderr, "usage: box_trace LEVEL PRESS_X PRESS_Y RELEASE_X RELEASE_Y [EVERY]\n");
    return 2;
  }
  const int level = std::stoi(argv[1]);
  const Throw t{{std::stof(argv[2]), std::stof(argv[3])}, {std::stof(argv[4]), std::stof(argv[5])}};
  const long every = argc > 6 ? std::stol(argv[6]) : 6;
  BoxRun run(PINSLING_SOURCE_DATA);
  run.playUntilWon("", 1, 2, -1);
  run.pickLevel(level - 1);
  run.rebuildLevel();  // as box_solver tries each throw
  const long at = alignedFrame(std::max(12L, run.frame() + 3));
  const std::string lines = throwLines(at, t);
  for (long f = run.frame() + 1; f <= at + kDragFrames + kFlightFrames; ++f) {
    if (run.playUntilWon(lines, f, f, level - 1)) {
      std::printf("frame %ld: won\n", f);
      return 0;
    }
    const auto p = run.ballPosition();
    if (f > at + kDragFrames && !p) {
      std::printf("frame %ld: the ball is gone\n", f);
      return 1;
    }
    if (p && (f - at) % every == 0) std::printf("frame %ld (+%ld): %.2f %.2f %.2f\n", f, f - at, p->x, p->y, p->z);
  }
  std::printf("not won\n");
  return 1;
}
