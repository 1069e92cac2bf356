#include "tools/solver/perturb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "platform/io/preferences.h"
#include "runner/replay_step.h"

namespace ps::solver {

std::string Perturbation::name() const {
  std::string s;
  char text[32];
  auto part = [&](const char* format, auto v) {
    std::snprintf(text, sizeof text, format, v);
    s += (s.empty() ? "" : ", ") + std::string(text);
  };
  if (scale != 1.f) part("pull %+g%%", std::round((scale - 1.f) * 1000.f) / 10.f);
  if (degrees != 0.f) part("turn %+g°", degrees);
  if (delay != 0) part(delay > 0 ? "late %ld" : "early %ld", delay > 0 ? delay : -delay);
  return s.empty() ? "as stored" : s;
}

const std::vector<Perturbation>& witnessMargins() {
  static const std::vector<Perturbation> margins{
      {.scale = 1.01f}, {.scale = 0.99f}, {.degrees = 1.f}, {.degrees = -1.f}, {.delay = 2}};
  return margins;
}

const std::vector<Perturbation>& widerMargins() {
  static const std::vector<Perturbation> margins{{.scale = 1.02f}, {.scale = 0.98f}, {.degrees = 2.f},
                                                 {.degrees = -2.f}, {.delay = 5},    {.delay = -2}};
  return margins;
}

runner::Replay perturbed(const runner::Replay& replay, const Perturbation& p) {
  using Kind = runner::Replay::Kind;
  const float rad = p.degrees * 3.14159265358979f / 180.f;
  const float c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
  runner::Replay out;
  bool held = false;
  Vec2 press{};
  for (runner::Replay::Event e : replay.events()) {
    if (e.kind == Kind::Down) {
      held = true;
      press = e.at;
    } else if (held && (e.kind == Kind::Move || e.kind == Kind::Up)) {
      const Vec2 d{e.at.x - press.x, e.at.y - press.y};
      e.at = {press.x + c * d.x - s * d.y, press.y + s * d.x + c * d.y};
      if (e.kind == Kind::Up) held = false;
    }
    e.frame = std::max(1L, e.frame + p.delay);
    out.add(e);
  }
  return out;
}

namespace {

// Plays frames 1 to `last` of the replay on a fresh runtime of the level, and
// what the level's referee saw at the last frame it was there: a play ends
// early once a bomb goes off, and when a press leaves the level (a changed
// play may win earlier than the stored one, and a later tap of it then lands
// on the win panel's Restart or Next), the level as it was left is the play's
// result. The referee is held by reference, never by address: it goes with
// the scene it belongs to.
ReplayState play(const std::filesystem::path& dataDir, const std::string& level, runner::Replay& replay, long last) {
  GameRuntime rt({.dataDir = dataDir, .screenWidth = 540, .screenHeight = 960, .keepLog = false});
  rt.loadSceneNow(level);
  ReplayState out;
  const Ref<GameManagerNew> referee = rt.FindObjectOfType<GameManagerNew>();
  auto see = [&] {
    const GameManagerNew* gm = referee.get();
    if (!gm) return false;
    out.won = gm->stop && !gm->gameOver;
    out.lost = gm->gameOver || (gm->noOfBalls <= 0 && gm->noOfPins > 0);
    out.pinsLeft = gm->noOfPins;
    out.ballsLeft = gm->noOfBalls;
    return !gm->gameOver;
  };
  if (!see()) return out;
  for (long f = 1; f <= last; ++f) {
    runner::replayStep(rt, replay, f, runner::kHeadlessFrame);
    if (!see()) break;
  }
  // A level left has no ball of its own waiting.
  const GameObject* ball = referee ? rt.FindWithTag(tag::kPlayer) : nullptr;
  out.ballOnSling = ball && ball->layer() == 0;
  return out;
}

}  // namespace

ReplayState replayUntil(const std::filesystem::path& dataDir, const std::string& level, runner::Replay replay,
                        long frame) {
  return play(dataDir, level, replay, frame);
}

bool replayWins(const std::filesystem::path& dataDir, const std::string& level, runner::Replay replay) {
  GameRuntime rt({.dataDir = dataDir, .screenWidth = 540, .screenHeight = 960});
  // A fresh store of progress, as the tests and a first play have.
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() / ("level_solver_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(store);
  Preferences prefs(store, rt.log());
  rt.services().prefs = &prefs;
  struct Unhook {
    GameRuntime& rt;
    const std::filesystem::path& store;
    ~Unhook() {
      rt.services().prefs = nullptr;
      std::error_code ec;
      std::filesystem::remove(store, ec);
    }
  } unhook{rt, store};
  rt.loadSceneNow(level);
  // A handle: a late press may leave the level (its win panel's Restart).
  Ref<GameManagerNew> gm(rt.FindObjectOfType<GameManagerNew>());
  if (!gm) return false;
  // Won is the win panel up in time, as a player and the tests see it: the
  // last pin falling too late for it is no win.
  const long last = replay.lastFrame() + kFramesPastLastEvent;
  for (long f = 1; f <= last && gm && !gm->gameOver && !rt.log().contains("YouWin!"); ++f)
    runner::replayStep(rt, replay, f, runner::kHeadlessFrame);
  return rt.log().contains("YouWin!") && !rt.log().contains("GameOver");
}

namespace {

runner::Replay parsedText(const std::string& text, const std::string& level) {
  std::istringstream in(text);
  return runner::Replay::parse(in, level);
}

// The forked process that has played nothing: it forks a child for each
// request, which plays it and tells by its exit code.
struct CleanPlayer {
  int requests = -1, answers = -1;
};
CleanPlayer clean;

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = ::read(fd, p, n);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

bool writeString(int fd, const std::string& s) {
  const std::uint64_t n = s.size();
  return writeAll(fd, &n, sizeof n) && writeAll(fd, s.data(), s.size());
}

bool readString(int fd, std::string& s) {
  std::uint64_t n = 0;
  if (!readAll(fd, &n, sizeof n)) return false;
  s.resize(n);
  return readAll(fd, s.data(), n);
}

[[noreturn]] void serve(int requests, int answers) {
  for (;;) {
    std::string dataDir, level, text;
    Perturbation p;
    if (!readString(requests, dataDir) || !readString(requests, level) || !readString(requests, text) ||
        !readAll(requests, &p, sizeof p))
      ::_exit(0);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(replayWins(dataDir, level, perturbed(parsedText(text, level), p)) ? 0 : 1);
    int status = 0;
    const char won = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!writeAll(answers, &won, 1)) ::_exit(0);
  }
}

}  // namespace

void playInCleanProcesses() {
  if (clean.requests >= 0) return;
  int requests[2], answers[2];
  if (::pipe(requests) != 0) return;
  if (::pipe(answers) != 0) {
    ::close(requests[0]);
    ::close(requests[1]);
    return;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(requests[1]);
    ::close(answers[0]);
    serve(requests[0], answers[1]);
  }
  ::close(requests[0]);
  ::close(answers[1]);
  if (pid < 0) {
    ::close(requests[1]);
    ::close(answers[0]);
    return;
  }
  clean = {requests[1], answers[0]};
}

bool replayWinsClean(const std::filesystem::path& dataDir, const std::string& level, const std::string& text,
                     const Perturbation& p) {
  char won = 0;
  if (clean.requests >= 0 && writeString(clean.requests, dataDir.string()) && writeString(clean.requests, level) &&
      writeString(clean.requests, text) && writeAll(clean.requests, &p, sizeof p) && readAll(clean.answers, &won, 1))
    return won != 0;
  return replayWins(dataDir, level, perturbed(parsedText(text, level), p));
}

int marginsSurvived(const std::filesystem::path& dataDir, const std::string& level, const runner::Replay& replay,
                    const std::vector<Perturbation>& margins) {
  int won = 0;
  for (const Perturbation& p : margins) won += replayWins(dataDir, level, perturbed(replay, p));
  return won;
}

}  // namespace ps::solver
