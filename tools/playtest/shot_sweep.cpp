#include "tools/playtest/shot_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "gadgets/bomb.h"
#include "game/game_runtime.h"
#include "launchers/throw_goal.h"
#include "launchers/trajectory.h"
#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "match/player_controller1_new.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/platform.h"
#include "platform/ui/ui.h"
#include "runner/driver.h"
#include "runner/replay.h"
#include "tools/solver/box_play.h"
#include "tools/solver/level_play.h"

namespace ps::playtest {
namespace {

constexpr int kPinLevels = 250;
constexpr int kBoxLevels = 64;
constexpr const char* kLauncherScenes[] = {"ClassicSling", "SwipeKick", "DragThrow"};
constexpr const char* kBoxPrefix = "box ";
constexpr float kFrameRate = 60.f;
constexpr long kAfterLoss = 150;

// The pulls: back from the rest, `degrees` below the horizontal towards the
// left (0: straight left, so the ball flies right; 90: straight down), from
// just past the sling's least pull to its longest (the preview's 2 units).
constexpr float kAngles[] = {-30, -15, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 105, 120};
constexpr float kLengths[] = {0.8f, 1.1f, 1.4f, 1.7f, 2.0f};
// Frames a ready ball waits before the press, varied ball by ball; and for a
// level with bubbles or flippers, the frames before a tap during the shot
// (-1: none).
constexpr long kWaits[] = {0, 20, 75};
constexpr long kTaps[] = {-1, 12, 45};

std::string degrees(float a) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", a);
  return b;
}

std::string seconds(long frames) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", static_cast<float>(frames) / kFrameRate);
  return b;
}

// A CSV cell; the texts never hold a quote of their own.
std::string quoted(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return "\"" + text + "\"";
}

std::string unquoted(const std::string& cell) {
  return cell.size() >= 2 && cell.front() == '"' && cell.back() == '"' ? cell.substr(1, cell.size() - 2) : cell;
}

Vec2 pull(Vec2 rest, float angle, float length) {
  const float rad = angle * 3.14159265f / 180.f;
  return {rest.x - length * std::cos(rad), rest.y - length * std::sin(rad)};
}

// A pointer can only be let go on the screen: the playfield every screen shows.
bool onScreen(Vec2 p) { return std::abs(p.x) <= 3.375f - 0.1f && std::abs(p.y) <= 6.f - 0.1f; }

std::string countText(int n) { return "X   " + std::to_string(n); }

// Watches one play of a pin level frame by frame: the HUD's ball count
// against the referee's, the panels, and what a lost level was lost to.
struct LevelWatch {
  // Handles, not pointers: a press may leave the level (its win panel's
  // Restart), and then they read as gone.
  Ref<GameManagerNew> gm;
  Ref<ButtonCanvas> hud;
  std::vector<Ref<GameObject>> bombs;
  int lastBalls = 0;
  long bombAt = -1, laserAt = -1, lastBallAt = -1;
  std::optional<LoseReason> expected;  // decided at the frame the loss was
  bool winShown = false, loseShown = false;
  std::string fault;
  bool unbounded = false;
  int timeUps = 0;
  std::string timeUpAt;  // the first: where the ball was, doing what
  std::string ballNow;   // the ball as the last frame left it

  void frame(Runtime& rt, long f) {
    if (f == 1) {
      rt.log().setKeepEntries(true);
      gm = rt.FindObjectOfType<GameManagerNew>();
      hud = rt.FindObjectOfType<ButtonCanvas>();
      for (const auto& o : rt.sceneObjects())
        if (o->GetComponent<Bomb>()) bombs.emplace_back(o.get());
      if (gm) lastBalls = gm->noOfBalls;
      if (unbounded)
        if (GameObject* b = rt.FindWithTag(tag::kPlayer))
          if (auto* pc = b->GetComponent<PlayerController1New>()) pc->maxShotTime = pc->outOfViewTime = 1e9f;
    }
    for (const LogEntry& e : rt.log().entries()) {
      if (e.text == tag::kLaser) laserAt = f;
      if (e.text == "BallOver") lastBallAt = f;
      if (e.text == "TimeUp" && timeUps++ == 0) timeUpAt = ballNow;
    }
    rt.log().clear();
    if (GameObject* b = rt.FindWithTag(tag::kPlayer)) {
      const auto* pc = b->GetComponent<PlayerController1New>();
      const auto* body = b->GetComponent<Rigidbody2D>();
      char text[96];
      std::snprintf(text, sizeof text, "at (%.1f, %.1f), %.1f u/s%s", b->transform().position().x,
                    b->transform().position().y, body ? body->velocity().magnitude() : 0.f,
                    pc && pc->inBubble ? ", in a bubble" : "");
      ballNow = text;
    }
    if (!gm || !hud) {
      if (fault.empty()) fault = "no referee or no HUD";
      return;
    }
    for (const auto& b : bombs)
      if (!b && bombAt < 0) bombAt = f;
    if (!expected && ((gm->noOfBalls <= 0 && gm->noOfPins > 0) || gm->gameOver))
      expected = bombAt >= 0 ? LoseReason::Bomb
                 : lastBallAt >= 0 && laserAt == lastBallAt ? LoseReason::Laser
                                                            : LoseReason::OutOfBalls;
    // The HUD writes its labels before the frame's sequences count a ball
    // off: a frame late at most.
    if (hud->ballsText && hud->ballsText->text != countText(gm->noOfBalls) &&
        hud->ballsText->text != countText(lastBalls) && fault.empty())
      fault = "the HUD shows \"" + hud->ballsText->text + "\" at frame " + std::to_string(f) + ", the referee counts " +
              std::to_string(gm->noOfBalls) + " balls";
    lastBalls = gm->noOfBalls;
    if (hud->winPanel && hud->winPanel->activeSelf()) winShown = true;
    if (hud->losePanel && hud->losePanel->activeSelf() && !loseShown) {
      loseShown = true;
      checkReason();
    }
  }

  void checkReason() {
    if (!expected || !hud->loseTitle) return;
    const std::string& want = *expected == LoseReason::Bomb    ? hud->bombTitle
                              : *expected == LoseReason::Laser ? hud->laserTitle
                                                               : hud->outOfBallsTitle;
    const char* what = *expected == LoseReason::Bomb    ? "a bomb went off"
                       : *expected == LoseReason::Laser ? "the last ball went into a laser"
                                                        : "the last ball was spent";
    // The title names its text by id: the words are the player's language's.
    if (hud->loseTitle->textId != want && fault.empty())
      fault = "the lose panel says \"" + hud->loseTitle->text + "\", but " + what;
  }
};

Row sweepLevel(const std::filesystem::path& data, const std::string& level, bool unbounded) {
  solver::LevelPlay play(data, level);
  Row row;
  row.scene = level;
  int n = 0;
  for (float angle : kAngles)
    for (float length : kLengths) {
      const Vec2 r = pull(play.rest(), angle, length);
      if (!onScreen(r)) continue;
      const long tap = play.tappable() ? kTaps[(n / 3) % 3] : -1;
      // Enough shots for every ball and a few free balls; the play stops at
      // the result.
      std::vector<solver::Shot> shots;
      for (int k = 0; k < play.balls() * 2 + 2; ++k) shots.push_back({r, kWaits[(n + k) % 3], tap});
      const std::string what =
          "pull " + degrees(length) + " at " + degrees(angle) + "°" + (tap >= 0 ? ", tap " + std::to_string(tap) : "");
      ++n;
      LevelWatch watch;
      watch.unbounded = unbounded;
      // The lose panel opens the referee's delay (2 s in every level) after the loss.
      const solver::Watch w{[&](Runtime& rt, long f) { watch.frame(rt, f); }, kAfterLoss};
      const solver::Outcome o = play.play(shots, 0, &w);
      ++row.plays;
      row.shots += o.shotsMade;
      row.wins += o.won && watch.winShown;
      if (o.longestShot > row.longestShot)
        row.longestShot = o.longestShot, row.longestWhat = what + (watch.timeUps ? ": time up " + watch.timeUpAt : "");
      row.timeUps += watch.timeUps;
      std::string fault = watch.fault;
      if (fault.empty() && o.stuck) fault = "a shot never ended (" + seconds(o.longestShot) + " s and on)";
      if (fault.empty() && o.longestShot > shotBound()) fault = "a shot held the game " + seconds(o.longestShot) + " s";
      if (fault.empty() && o.won && !watch.winShown) fault = "won, but no win panel opened";
      if (fault.empty() && o.lost && !watch.loseShown) fault = "lost, but no lose panel opened";
      // A pull that only ever falls back into the pouch spends no ball: the
      // player is free to pull again, and the play ran out of shots with
      // the ball ready. Anything else undecided is a level left hanging.
      const bool freeBallsOnly = o.shotsMade == static_cast<int>(shots.size()) && o.ballsLeft > 0;
      if (fault.empty() && !o.won && !o.lost && !freeBallsOnly)
        fault = "neither won nor lost after " + std::to_string(o.shotsMade) + " shots";
      if (!fault.empty() && row.fault.empty()) row.fault = what + ": " + fault;
    }
  return row;
}

// The box-throw mode: throws pressed at the top of the throw area and
// pulled away from their aim, one after the other on the same level.
constexpr float kThrowPresses[] = {-1.8f, 0.f, 1.8f};
constexpr float kThrowAngles[] = {45, 75, 105, 135};
constexpr float kThrowLengths[] = {1.6f, 2.5f};
// A thrown ball still in play and moving after this long has not ended.
constexpr long kThrowBound = 600;
constexpr long kRestFrames = 60;  // unmoved this long: at rest, the next press takes over

Row sweepBox(const std::filesystem::path& data, int level) {
  Row row;
  row.scene = kBoxPrefix + std::to_string(level);
  boxsolver::BoxRun run(data);
  // The game's controller starts in the first frame: only then can the level be picked.
  run.playUntilWon("", 1, 2, -1);
  run.pickLevel(level - 1);
  row.plays = 1;
  if (run.currentLevel() != level - 1) {
    row.fault = "level " + std::to_string(level) + " was not reached (level " + std::to_string(run.currentLevel() + 1) +
                " was played)";
    return row;
  }
  std::string text;
  long next = 12;
  for (float x : kThrowPresses)
  for (float angle : kThrowAngles)
    for (float length : kThrowLengths) {
      const float rad = angle * 3.14159265f / 180.f;
      boxsolver::Throw t;
      t.press = {x, -2.6f};
      t.release = t.press - Vec2{std::cos(rad), std::sin(rad)} * length;
      // The release stays on the throw area, as a finger on it would.
      if (t.release.y < -5.4f || std::abs(t.release.x) > 3.05f) continue;
      const std::string what = "throw " + degrees(length) + " at " + degrees(angle) + "° from x " + degrees(x);
      const long at = boxsolver::alignedFrame(std::max(next, run.frame() + 1));
      text += boxsolver::throwLines(at, t);
      ++row.shots;
      std::optional<long> end;
      std::optional<Vec3> still;
      long stillFor = 0;
      bool won = false;
      for (long f = run.frame() + 1; f <= at + boxsolver::kDragFrames + kThrowBound && !end; ++f) {
        if (run.playUntilWon(text, f, f, level - 1)) won = true, end = f;
        if (f == at + 2 && run.ballGone() && row.fault.empty())
          row.fault = what + ": the press made no ball (the level took no throw after the one before)";
        if (f <= at + boxsolver::kDragFrames) continue;
        const std::optional<Vec3> p = run.ballPosition();
        if (!p) {
          end = f;
        } else if (still && (*p - *still).magnitude() < 0.01f) {
          if (++stillFor >= kRestFrames) end = f;
        } else {
          still = p, stillFor = 0;
        }
      }
      const long frames = (end ? *end : run.frame()) - (at + boxsolver::kDragFrames);
      if (frames > row.longestShot) row.longestShot = frames, row.longestWhat = what;
      if (!end && row.fault.empty()) row.fault = what + ": the ball was still moving " + seconds(frames) + " s on";
      if (won) {
        ++row.wins;
        // The banner's Next builds the level again, as for its first throw.
        run.rebuildLevel();
        next = run.frame() + boxsolver::kSettleFrames;
      } else {
        next = run.frame() + 12;
      }
    }
  return row;
}


// The older launchers' scenes: three gestures a play, each made once the
// shot before has ended, in a fresh run of the scene for each grid point.
struct Gesture {
  std::vector<std::pair<runner::Replay::Kind, Vec2>> points;  // one a frame
};

std::vector<Gesture> launcherGestures(const std::string& scene) {
  using Kind = runner::Replay::Kind;
  std::vector<Gesture> out;
  auto line = [](Vec2 from, Vec2 to, float bulge, int frames) {
    Gesture g;
    g.points.push_back({Kind::Down, from});
    const Vec2 side{-(to - from).y, (to - from).x};
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      const Vec2 p = from + (to - from) * t + side.normalized() * (bulge * 4.f * t * (1.f - t));
      g.points.push_back({Kind::Move, p});
    }
    for (int i = 0; i < 3; ++i) g.points.push_back({Kind::Move, to});
    g.points.push_back({Kind::Up, to});
    return g;
  };
  if (scene == "ClassicSling") {
    const Vec2 rest{-1.8f, -2.89f};
    for (float a : {0.f, 20.f, 40.f, 60.f})
      for (float len : {0.9f, 1.4f, 1.9f})
        if (onScreen(pull(rest, a, len))) out.push_back(line(rest, pull(rest, a, len), 0.f, 8));
  } else if (scene == "SwipeKick") {
    const Vec2 from{-1.5f, -3.f};
    for (float a : {-20.f, 0.f, 20.f, 45.f, 70.f})
      for (float bulge : {0.f, 0.4f}) {
        const float rad = a * 3.14159265f / 180.f;
        out.push_back(line(from, from + Vec2{std::cos(rad), std::sin(rad)} * 3.f, bulge, 10));
      }
  } else {
    for (float x : {-2.f, -0.5f, 1.f, 2.5f})
      for (float y : {-2.f, 0.f, 2.f}) {
        Gesture g;
        g.points = {{Kind::Down, {x, y}}, {Kind::Move, {x, y}}, {Kind::Move, {x, y}}, {Kind::Up, {x, y}}};
        out.push_back(g);
      }
  }
  return out;
}

// What a launcher throws: the 2D ball tagged "Player", or the 3D ball of the drag-and-throw.
std::optional<Vec3> thrownAt(Runtime& rt) {
  if (GameObject* b = rt.FindWithTag(tag::kPlayer)) return b->transform().position();
  if (const Trajectory* t = rt.FindObjectOfType<Trajectory>())
    if (const GameObject* b = t->thrownBall()) return b->transform().position();
  return std::nullopt;
}

bool panelOpen(Runtime& rt) {
  if (const ButtonCanvas* hud = rt.FindObjectOfType<ButtonCanvas>())
    if ((hud->winPanel && hud->winPanel->activeSelf()) || (hud->losePanel && hud->losePanel->activeSelf())) return true;
  if (const ThrowGoal* goal = rt.FindObjectOfType<ThrowGoal>())
    if (goal->panel && goal->panel->activeSelf()) return true;
  return false;
}

constexpr long kGestureGap = 40;  // frames between a shot's end and the next press
constexpr float kSlow = 0.5f;     // world units a second
constexpr long kSettle = 30;      // frames
constexpr long kOutOfView = 120;  // frames: the slingshot ball's outOfViewTime
constexpr float kBallRadius = 0.3f;

Row sweepLauncher(const std::filesystem::path& data, const std::string& scene) {
  Row row;
  row.scene = scene;
  for (const Gesture& g : launcherGestures(scene)) {
    GameRuntime rt({.dataDir = data, .seed = 0, .screenWidth = 540, .screenHeight = 960, .keepLog = false});
    rt.loadSceneNow(scene);
    runner::Driver play(rt);
    ++row.plays;
    long f = 0;
    bool won = false;
    std::string fault;
    // One frame, with the gesture's point of it when given.
    auto step = [&](const std::pair<runner::Replay::Kind, Vec2>* point = nullptr) {
      using Kind = runner::Replay::Kind;
      if (!point) play.frames(1);
      else if (point->first == Kind::Down) play.press(runner::World{point->second});
      else if (point->first == Kind::Move) play.dragTo(runner::World{point->second});
      else play.release(runner::World{point->second});
      f = play.played();
      won = won || panelOpen(rt);
    };
    for (int k = 0; k < 40; ++k) step();  // the ball settles on its sling
    int lastBalls = -1;
    for (int shot = 0; shot < 3 && !won && fault.empty(); ++shot) {
      for (const auto& point : g.points) step(&point);
      const long release = f;
      ++row.shots;
      const GameManagerNew* gm = rt.FindObjectOfType<GameManagerNew>();
      const int ballsAtRelease = gm ? gm->noOfBalls : -1;
      std::optional<Vec3> before;
      long slowFor = 0, outFor = 0;
      long ended = -1;
      rt.log().setKeepEntries(true);
      rt.log().clear();
      while (ended < 0 && f - release <= shotBound()) {
        step();
        gm = rt.FindObjectOfType<GameManagerNew>();
        const ButtonCanvas* hud = rt.FindObjectOfType<ButtonCanvas>();
        if (gm && hud && hud->ballsText && hud->ballsText->text != countText(gm->noOfBalls) &&
            hud->ballsText->text != countText(lastBalls) && fault.empty())
          fault = "the HUD shows \"" + hud->ballsText->text + "\", the referee counts " + std::to_string(gm->noOfBalls);
        if (gm) lastBalls = gm->noOfBalls;
        const std::optional<Vec3> p = thrownAt(rt);
        // The older slingshot says so when its last ball, which it never
        // counts off, has slowed down; a ball slower than that sling's
        // minVelocity for half a second has ended any shot.
        // A ball out of the camera's view this long is gone for the player.
        const bool slow = p && before && (*p - *before).magnitude() * kFrameRate < kSlow;
        slowFor = slow ? slowFor + 1 : 0;
        const Camera* cam = rt.mainCamera();
        outFor = p && cam && !cam->sees(*p, kBallRadius) ? outFor + 1 : 0;
        before = p;
        if (won || (gm && gm->noOfBalls != ballsAtRelease) || !p || rt.log().contains("BallOver") ||
            (f - release > kSettle && slowFor >= kSettle) || outFor >= kOutOfView)
          ended = f;
        rt.log().clear();
      }
      rt.log().setKeepEntries(false);
      if ((ended < 0 ? f : ended) - release > row.longestShot)
        row.longestShot = (ended < 0 ? f : ended) - release, row.longestWhat = "gesture " + std::to_string(row.plays);
      if (ended < 0 && fault.empty()) fault = "a shot was still going " + seconds(f - release) + " s on";
      for (long k = 0; k < kGestureGap; ++k) step();
    }
    row.wins += won;
    if (!fault.empty() && row.fault.empty()) row.fault = "gesture " + std::to_string(row.plays) + ": " + fault;
  }
  return row;
}

}  // namespace

long shotBound() { return std::lround(PlayerController1New::kDefaultMaxShotTime * kFrameRate) + 1; }

std::vector<std::string> sweptScenes() {
  std::vector<std::string> out;
  for (int n = 1; n <= kPinLevels; ++n) out.push_back(std::to_string(n));
  for (int n = 1; n <= kBoxLevels; ++n) out.push_back(kBoxPrefix + std::to_string(n));
  for (const char* s : kLauncherScenes) out.emplace_back(s);
  return out;
}

Row sweep(const std::filesystem::path& data, const std::string& scene, bool unbounded) {
  if (scene.rfind(kBoxPrefix, 0) == 0) return sweepBox(data, std::stoi(scene.substr(std::string(kBoxPrefix).size())));
  for (const char* s : kLauncherScenes)
    if (scene == s) return sweepLauncher(data, scene);
  return sweepLevel(data, scene, unbounded);
}

std::string csv(const std::vector<Row>& rows) {
  std::string out = "scene,plays,shots,wins,longest_shot_s,time_ups,longest_shot,fault\n";
  for (const Row& r : rows)
    out += r.scene + "," + std::to_string(r.plays) + "," + std::to_string(r.shots) + "," + std::to_string(r.wins) + "," +
           seconds(r.longestShot) + "," + std::to_string(r.timeUps) + "," + quoted(r.longestWhat) + "," +
           quoted(r.fault) + "\n";
  return out;
}

std::vector<Row> readCsv(const std::filesystem::path& file) {
  std::vector<Row> rows;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    Row r;
    // Numbers first, then the two quoted texts, which may hold commas.
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (int i = 0; i < 6 && at != std::string::npos; ++i) {
      const std::size_t comma = line.find(',', at);
      cells.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      at = comma == std::string::npos ? comma : comma + 1;
    }
    const std::size_t split = at == std::string::npos ? std::string::npos : line.find("\",\"", at);
    try {
      if (cells.size() != 6 || split == std::string::npos) throw std::invalid_argument("cells");
      r.scene = cells[0];
      r.plays = std::stoi(cells[1]), r.shots = std::stoi(cells[2]), r.wins = std::stoi(cells[3]);
      r.longestShot = std::lround(std::stof(cells[4]) * kFrameRate);
      r.timeUps = std::stoi(cells[5]);
      r.longestWhat = unquoted(line.substr(at, split + 1 - at));
      r.fault = unquoted(line.substr(split + 2));
    } catch (const std::exception&) {
      throw std::runtime_error(file.string() + ": not a line of the sweep's table: " + line);
    }
    rows.push_back(r);
  }
  return rows;
}

}  // namespace ps::playtest
