#include "tools/solver/perturb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/names.h"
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
  return play(dataDir, level, replay, replay.lastFrame() + kFramesPastLastEvent).won;
}

int marginsSurvived(const std::filesystem::path& dataDir, const std::string& level, const runner::Replay& replay,
                    const std::vector<Perturbation>& margins) {
  int won = 0;
  for (const Perturbation& p : margins) won += replayWins(dataDir, level, perturbed(replay, p));
  return won;
}

}  // namespace ps::solver
