// level_solver: finds a winning play for pin levels and writes it as a replay
// file, data/solutions/<LEVEL>.txt, that the runner and the level tests play
// back, once it wins under every margin of perturb.h. Levels it cannot win so,
// or whose pins fall before the first shot, are
// listed at the end and make the exit code 1.
//
//   level_solver [--data DIR] [--out DIR] [--trace] [--quick] [LEVEL...]   (default: every level of the build list)
//   level_solver --play LEVEL x,y[,wait[,tap]] ...                           (plays the given shots)
//   level_solver --margins [LEVEL...]    (replays the stored solutions with each margin of perturb.h:
//                                         "margins: LEVEL won|LOST KEPT/5 WIDER/6 [missed] (missed wider)")
//   level_solver --measure [LEVEL...]    (prints "measure: LEVEL PINS BALLS GRID GRID_WINS FIRST_BALL_WINS SIMPLE SIMPLE_WINS")
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/level_play.h"
#include "tools/solver/perturb.h"
#include "tools/solver/shot_search.h"

namespace fs = std::filesystem;
using namespace ps;
using namespace ps::solver;

namespace {

constexpr long kIdleCheck = 600;   // ten seconds without a shot: nothing may fall

bool isLevelName(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s[0] != '0';
}

// The written file, read back as the level tests read it.
runner::Replay parsed(const std::string& level, const std::string& text) {
  std::istringstream in(text);
  return runner::Replay::parse(in, level);
}

std::string fileText(const std::string& level, const Solution& s, int balls, Vec2 rest) {
  std::string text = "# Level " + level + ": a winning play found by level_solver, " + std::to_string(s.shots.size()) +
                     " shot" + (s.shots.size() == 1 ? "" : "s") + " of " + std::to_string(balls) + ", " +
                     std::to_string(s.outcome.ballsLeft) + " star" + (s.outcome.ballsLeft == 1 ? "" : "s") + ".\n";
  return text + witnessEvents(s.outcome, rest);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data = PINSLING_SOURCE_DATA;
  fs::path out;
  std::vector<std::string> levels;
  SearchLimits limits;
  bool measuring = false;
  bool checkingMargins = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--data" || a == "--out") && i + 1 < argc) {
      (a == "--data" ? data : out) = argv[++i];
    } else if (a == "--play" && i + 2 < argc) {
      // Plays the given pulls and prints what happened, with the replay.
      LevelPlay play(data, argv[i + 1]);
      std::vector<Shot> shots;
      for (int j = i + 2; j < argc; ++j) {
        // x,y[,wait[,tap]]: the release, the frames waited before the press, the tap (see Shot).
        Shot s;
        if (std::sscanf(argv[j], "%f,%f,%ld,%ld", &s.release.x, &s.release.y, &s.wait, &s.tap) < 2) {
          std::fprintf(stderr, "level_solver: \"%s\" is not a pull x,y[,wait[,tap]]\n", argv[j]);
          return 2;
        }
        shots.push_back(s);
      }
      Outcome o = play.play(shots);
      std::printf("%s%d of %d pins left, %d balls left, %ld frames%s%s%s\n", o.replay.c_str(), o.pinsLeft, play.pins(),
                  o.ballsLeft, o.frames, o.won ? ", won" : "", o.lost ? ", lost" : "", o.stuck ? ", stuck" : "");
      return 0;
    } else if (a == "--measure") {
      measuring = true;
    } else if (a == "--margins") {
      checkingMargins = true;
    } else if (a == "--quick") {
      limits.quick = true;
    } else if (a == "--trace") {
      limits.trace = true;
    } else if (a == "--help") {
      std::puts("level_solver [--data DIR] [--out DIR] [--trace] [--quick] [LEVEL...]");
      return 0;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "level_solver: unknown option \"%s\"\n", a.c_str());
      return 2;
    } else {
      levels.push_back(a);
    }
  }
  if (out.empty()) out = data / "solutions";
  // Before any play, so that every margin is judged as ctest judges it.
  playInCleanProcesses();
  if (levels.empty()) {
    GameRuntime rt({.dataDir = data, .screenWidth = 540, .screenHeight = 960});
    for (const auto& name : rt.buildList())
      if (isLevelName(name)) levels.push_back(name);
  }
  if (checkingMargins) {
    int steady = 0;
    for (const std::string& level : levels) {
      try {
        const runner::Replay replay = runner::Replay::load(out / (level + ".txt"));
        std::ostringstream text;
        text << std::ifstream(out / (level + ".txt")).rdbuf();
        std::string missed;
        int kept = 0, wider = 0;
        for (const Perturbation& p : witnessMargins())
          if (replayWinsClean(data, level, text.str(), p)) ++kept;
          else missed += " [" + p.name() + "]";
        for (const Perturbation& p : widerMargins())
          if (replayWinsClean(data, level, text.str(), p)) ++wider;
          else missed += " (" + p.name() + ")";
        steady += kept == static_cast<int>(witnessMargins().size());
        std::printf("margins: %s %s %d/%zu %d/%zu%s\n", level.c_str(), replayWins(data, level, replay) ? "won" : "LOST",
                    kept, witnessMargins().size(), wider, widerMargins().size(), missed.c_str());
      } catch (const std::exception& e) {
        std::printf("margins: %s cannot be replayed, %s\n", level.c_str(), e.what());
      }
      std::fflush(stdout);
    }
    std::printf("%d of %zu witnesses win under every margin\n", steady, levels.size());
    return 0;
  }
  if (measuring) {
    for (const std::string& level : levels) {
      try {
        LevelPlay play(data, level);
        const Difficulty d = measure(play);
        std::printf("measure: %s %d %d %d %d %d %d %d\n", level.c_str(), play.pins(), play.balls(), d.grid, d.gridWins,
                    d.firstBallWins, d.simple, d.simpleWins);
      } catch (const std::exception& e) {
        std::printf("%s: cannot be measured, %s\n", level.c_str(), e.what());
      }
      std::fflush(stdout);
    }
    return 0;
  }
  fs::create_directories(out);

  const auto begin = std::chrono::steady_clock::now();
  std::vector<std::string> failed;
  long plays = 0;
  for (const std::string& level : levels) {
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    try {
      LevelPlay play(data, level);
      Outcome idle = play.play({}, kIdleCheck);
      if (idle.won || idle.pinsLeft != play.pins()) {
        std::printf("%s: UNSOLVED, %d of %d pins fall before the first shot\n", level.c_str(),
                    play.pins() - idle.pinsLeft, play.pins());
        failed.push_back(level);
        continue;
      }
      int spent = 0;
      std::optional<Solution> s = solve(play, limits, &spent);
      plays += spent;
      if (!s) {
        std::printf("%s: UNSOLVED after %d plays (%.1f s)\n", level.c_str(), spent, seconds());
        failed.push_back(level);
        std::fflush(stdout);
        continue;
      }
      if (s->marginsKept < static_cast<int>(witnessMargins().size())) {
        std::printf("%s: UNSOLVED, no win keeps every margin (the best keeps %d of %zu) after %d plays (%.1f s)\n",
                    level.c_str(), s->marginsKept, witnessMargins().size(), spent, seconds());
        failed.push_back(level);
        std::fflush(stdout);
        continue;
      }
      std::string text = fileText(level, *s, play.balls(), play.rest());
      if (!replayWins(data, level, parsed(level, text))) {
        std::printf("%s: UNSOLVED, the written play does not replay to a win\n", level.c_str());
        failed.push_back(level);
        continue;
      }
      std::ofstream(out / (level + ".txt")) << text;
      std::printf("%s: %zu shot%s, %d star%s, %d pins, %d plays, %.1f s\n", level.c_str(), s->shots.size(),
                  s->shots.size() == 1 ? "" : "s", s->outcome.ballsLeft, s->outcome.ballsLeft == 1 ? "" : "s",
                  play.pins(), spent, seconds());
    } catch (const std::exception& e) {
      std::printf("%s: UNSOLVED, %s\n", level.c_str(), e.what());
      failed.push_back(level);
    }
    std::fflush(stdout);
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("%zu levels, %zu solved, %ld plays, %.1f s\n", levels.size(), levels.size() - failed.size(), plays, total);
  if (!failed.empty()) {
    std::printf("unsolved:");
    for (const auto& l : failed) std::printf(" %s", l.c_str());
    std::printf("\n");
    return 1;
  }
  return 0;
}
