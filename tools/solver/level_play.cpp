#include "tools/solver/level_play.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdio>
#include <stdexcept>

#include "gadgets/bubble.h"
#include "gadgets/cannon.h"
#include "gadgets/circular_motion.h"
#include "gadgets/flipper.h"
#include "gadgets/laser.h"
#include "gadgets/mover_rotator.h"
#include "gadgets/moving_platform.h"
#include "gadgets/pins.h"
#include "gadgets/triangle_rotator.h"
#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "match/player_controller1_new.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace ps::solver {
namespace {

// A press, a steady pull over a few frames, a short hold so the preview sees
// the final point, and the release: how a player's shot looks frame by frame.
constexpr long kPullFrames = 8;
constexpr long kHoldFrames = 4;

std::unique_ptr<Runtime> freshRuntime(const std::filesystem::path& data, const std::string& scene, int width,
                                      int height) {
  auto rt = std::make_unique<GameRuntime>(
      GameRuntimeOptions{.dataDir = data, .screenWidth = width, .screenHeight = height, .keepLog = false});
  rt->loadSceneNow(scene);
  return rt;
}

using Event = runner::Replay::Event;
using Kind = runner::Replay::Kind;

// A pointer event in world units, as a replay file's "world" lines give it.
Event worldEvent(long frame, Kind kind, Vec2 at) { return {.frame = frame, .kind = kind, .world = true, .at = at}; }

const char* kindName(Kind kind) { return kind == Kind::Down ? "down" : kind == Kind::Move ? "move" : "up"; }

bool hasTimedScenery(const Runtime& rt) {
  if (rt.FindObjectOfType<Laser>() || rt.FindObjectOfType<Cannon>() || rt.FindObjectOfType<MovingPlatform>() ||
      rt.FindObjectOfType<MoverRotator>() || rt.FindObjectOfType<TriangleRotator>() ||
      rt.FindObjectOfType<CircularMotion>())
    return true;
  for (const auto& o : rt.sceneObjects())
    if (const Pins* p = o->GetComponent<Pins>(); p && p->teleport) return true;
  return false;
}

// Where a tap on the flipper nearest `at` lands: inside its zone, ahead of the hinge.
std::optional<Vec2> flipperTap(const Runtime& rt, Vec2 at) {
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (const auto& o : rt.sceneObjects()) {
    if (!o->activeInHierarchy() || !o->GetComponent<Flipper>()) continue;
    const Vec2 hinge = o->transform().position().xy();
    const Vec3 ahead = o->transform().rotation().rotate(Vec3{0.45f, 0.1f, 0});
    const Vec2 tap{hinge.x + ahead.x, hinge.y + ahead.y};
    const float d = (tap.x - at.x) * (tap.x - at.x) + (tap.y - at.y) * (tap.y - at.y);
    if (!best || d < bestDistance) best = tap, bestDistance = d;
  }
  return best;
}

}  // namespace

std::string coordinate(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s = text;
  if (s == "-0.000") s = "0.000";
  return s;
}

std::string witnessEvents(const Outcome& won, Vec2 rest) {
  // Nothing happens at the last line; it keeps a plain headless run going until the win panel is up.
  return won.replay + std::to_string(won.frames + kPanelFrames) + " world move " + coordinate(rest.x) + " " +
         coordinate(rest.y) + "\n";
}

float asWritten(float v) {
  std::string s = coordinate(v);
  float out = 0;
  std::from_chars(s.data(), s.data() + s.size(), out);
  return out;
}

LevelPlay::LevelPlay(const std::filesystem::path& dataDir, const std::string& scene, int screenWidth, int screenHeight)
    : data_(dataDir), scene_(scene), width_(screenWidth), height_(screenHeight) {
  auto rt = freshRuntime(data_, scene_, width_, height_);
  GameObject* ball = rt->FindWithTag(tag::kPlayer);
  if (!ball) throw std::runtime_error("scene \"" + scene + "\" has no ball tagged Player");
  GameManagerNew* gm = rt->FindObjectOfType<GameManagerNew>();
  if (!gm) throw std::runtime_error("scene \"" + scene + "\" has no referee");
  rest_ = ball->transform().position().xy();
  rt->step(runner::kHeadlessFrame);  // pins count themselves in at their start
  pins_ = gm->noOfPins;
  balls_ = gm->noOfBalls;
  timed_ = hasTimedScenery(*rt);
  tappable_ = rt->FindObjectOfType<Bubble>() || rt->FindObjectOfType<Flipper>();
}

LevelPlay::~LevelPlay() = default;

Outcome LevelPlay::play(const std::vector<Shot>& shots, long idleFrames, const Watch* watch) {
  auto rt = freshRuntime(data_, scene_, width_, height_);
  Outcome out;
  std::vector<Event> pending;  // the current shot's events still to come
  runner::Replay replay;       // fed each frame's events just before the frame
  long ready = 0;              // frames the ball has waited on the sling
  long releasedAt = -1;
  long caughtAt = -1;   // the frame the current shot's ball was caught in a bubble
  long tapAt = -1;      // the frame of the current shot's tap, once known
  long wonAt = -1;      // the frame the referee saw the last pin go
  int starsAt = 0;      // and the balls it counted then: the stars
  std::size_t next = 0;
  GameManagerNew* gm = rt->FindObjectOfType<GameManagerNew>();
  const Ref<GameManagerNew> referee = gm;  // gone with its scene, should a tap press a button that leaves it
  long shotOnFrom = -1;  // the release of the shot not yet over
  int ballsBefore = gm->noOfBalls;
  long lostAt = -1;

  for (long f = 1;; ++f) {
    while (!pending.empty() && pending.front().frame == f) {
      const Event& e = pending.front();
      char line[128];
      std::snprintf(line, sizeof line, "%ld world %s %s %s\n", f, kindName(e.kind), coordinate(e.at.x).c_str(),
                    coordinate(e.at.y).c_str());
      out.replay += line;
      replay.add(e);
      pending.erase(pending.begin());
    }
    runner::replayStep(*rt, replay, f, runner::kHeadlessFrame);
    if (!referee) return out;  // the level was left: the play is what it was the frame before
    if (watch && watch->frame) watch->frame(*rt, f);
    if (f == releasedAt) shotOnFrom = f;
    if (shotOnFrom >= 0) {
      // Over once the ball is counted off, back on the sling (a free ball:
      // grabbable again), or the level is decided.
      GameObject* b = rt->FindWithTag(tag::kPlayer);
      if (f > shotOnFrom && (gm->noOfBalls != ballsBefore || !b || b->layer() == 0 || gm->stop || gm->gameOver)) {
        out.longestShot = std::max(out.longestShot, f - shotOnFrom);
        shotOnFrom = -1;
      }
    }
    ballsBefore = gm->noOfBalls;
    if (lostAt >= 0) {
      if (f - lostAt >= watch->afterLoss) return out;
      continue;
    }
    out.frames = f;
    out.pinsLeft = gm->noOfPins;
    out.ballsLeft = gm->noOfBalls;
    if (gm->gameOver) {  // a bomb went off: lost, even with every pin down
      out.won = false;
      out.lost = true;
      if (!watch || watch->afterLoss <= 0) return out;
      lostAt = f;
      continue;
    }
    if (gm->stop) {
      // The referee shows the win only after its delay, and a bomb going off
      // meanwhile turns it into a loss: watch that long before counting it.
      if (wonAt < 0) wonAt = f, starsAt = gm->noOfBalls;
      if (f - wonAt >= kWinConfirmFrames) {
        out.won = true;
        out.frames = wonAt;
        out.ballsLeft = starsAt;
        return out;
      }
      continue;
    }
    if (gm->noOfBalls <= 0 && gm->noOfPins > 0) {
      out.lost = true;
      if (!watch || watch->afterLoss <= 0) return out;
      lostAt = f;
      continue;
    }
    GameObject* ball = rt->FindWithTag(tag::kPlayer);
    if (next > 0 && shots[next - 1].tap >= 0 && tapAt < 0 && releasedAt >= 0 && f >= releasedAt && ball) {
      const Shot& shot = shots[next - 1];
      const auto* pc = ball->GetComponent<PlayerController1New>();
      const Vec2 at = ball->transform().position().xy();
      if (pc && pc->inBubble && caughtAt < 0) caughtAt = f;
      std::optional<Vec2> where;
      if (caughtAt >= 0 && f >= caughtAt + shot.tap) {
        where = at;
      } else if (caughtAt < 0 && f >= releasedAt + shot.tap && !rt->FindObjectOfType<Bubble>()) {
        where = flipperTap(*rt, at);
      } else if (caughtAt < 0 && f >= releasedAt + shot.tap) {
        // A level with bubbles and flippers: a flipper tap once the ball has
        // passed the catch it was meant for.
        if (rt->FindObjectOfType<Flipper>()) where = flipperTap(*rt, at);
      }
      if (where) {
        tapAt = f + 1;
        Vec2 w{asWritten(where->x), asWritten(where->y)};
        pending.push_back(worldEvent(f + 1, Kind::Down, w));
        pending.push_back(worldEvent(f + 2, Kind::Up, w));
      }
    }
    ready = (pending.empty() && ball && ball->layer() == 0) ? ready + 1 : 0;
    if (ready >= kSettleFrames + (next < shots.size() ? shots[next].wait : 0)) {
      if (next == shots.size()) {
        if (releasedAt >= 0 || f >= idleFrames) return out;
        continue;
      }
      // Both points as the replay file will give them back.
      Vec2 from{asWritten(ball->transform().position().x), asWritten(ball->transform().position().y)};
      Vec2 to{asWritten(shots[next].release.x), asWritten(shots[next].release.y)};
      pending.push_back(worldEvent(f + 1, Kind::Down, from));
      for (long i = 1; i <= kPullFrames; ++i) {
        float t = static_cast<float>(i) / kPullFrames;
        Vec2 at = i == kPullFrames ? to : Vec2{asWritten(from.x + (to.x - from.x) * t), asWritten(from.y + (to.y - from.y) * t)};
        pending.push_back(worldEvent(f + 1 + i, Kind::Move, at));
      }
      releasedAt = f + 1 + kPullFrames + kHoldFrames;
      pending.push_back(worldEvent(releasedAt, Kind::Up, to));
      ++next;
      out.shotsMade = static_cast<int>(next);
      ready = 0;
      caughtAt = tapAt = -1;
    } else if (releasedAt >= 0 && pending.empty() && f - releasedAt > kLongestShot) {
      out.stuck = true;
      out.longestShot = std::max(out.longestShot, f - releasedAt);
      return out;  // the shot never ended (a ball caught on moving scenery, say)
    }
  }
}

}  // namespace ps::solver
