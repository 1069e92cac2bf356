#include "tools/solver/box_play.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "boxmode/game_controller.h"
#include "boxmode/game_manager.h"
#include "boxmode/object_throw_script.h"
#include "game/game_runtime.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace ps::boxsolver {

namespace {

std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

}  // namespace

Vec2 nextButtonPoint(float verticalFov) {
  // The button's centre lies 160 canvas units above the middle of a canvas
  // 1920 high; the camera, 10 units from the plane, sees 2 x 10 x tan(fov / 2).
  const float halfHeight = 10.f * std::tan(verticalFov / 2.f * 3.14159265f / 180.f);
  return {0.f, 160.f / 960.f * halfHeight};
}

std::string throwLines(long frame, const Throw& t) {
  std::string s = std::to_string(frame) + " world down " + num(t.press.x) + " " + num(t.press.y) + "\n";
  for (long i = 1; i < kDragFrames; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kDragFrames - 1);
    const Vec2 p = t.press + (t.release - t.press) * u;
    s += std::to_string(frame + i) + " world move " + num(p.x) + " " + num(p.y) + "\n";
  }
  s += std::to_string(frame + kDragFrames) + " world up " + num(t.release.x) + " " + num(t.release.y) + "\n";
  return s;
}

long alignedFrame(long atLeast) { return (atLeast + kPhase - 1) / kPhase * kPhase; }

struct BoxRun::Impl {
  explicit Impl(const std::filesystem::path& data)
      : rt({.dataDir = data, .seed = 0, .screenWidth = kScreenWidth, .screenHeight = kScreenHeight}) {
    rt.log().setKeepEntries(false);
    rt.loadSceneNow("Game");
  }
  // The mode's shared state is this runtime's: a run made before the one it
  // replaces has gone starts from nothing all the same.
  GameRuntime rt;
};

BoxRun::BoxRun(const std::filesystem::path& data) : impl_(new Impl(data)) {}
BoxRun::~BoxRun() { delete impl_; }

int BoxRun::currentLevel() const { return GameManager::instance(impl_->rt).CurrentLevel(); }
bool BoxRun::completed() const { return GameManager::instance(impl_->rt).CurrentGameState() == GameState::CompletedState; }
bool BoxRun::ballGone() const {
  ObjectThrowScript* t = ObjectThrowScript::instanceObjThrow(impl_->rt).get();
  return !t || !t->ballObj;
}

void BoxRun::rebuildLevel() {
  if (ObjectThrowScript* t = ObjectThrowScript::instanceObjThrow(impl_->rt).get())
    if (GameObject* ball = t->ballObj.get()) impl_->rt.Destroy(ball);
  if (GameController* c = GameController::GControlManager(impl_->rt).get()) c->SetUpLevel();
}

std::optional<Vec3> BoxRun::ballPosition() const {
  ObjectThrowScript* t = ObjectThrowScript::instanceObjThrow(impl_->rt).get();
  GameObject* ball = t ? t->ballObj.get() : nullptr;
  if (!ball) return std::nullopt;
  return ball->transform().position();
}

Vec2 BoxRun::nextButton() const {
  const Camera* camera = impl_->rt.mainCamera();
  return nextButtonPoint(camera ? camera->verticalFieldOfView() : 60.f);
}

void BoxRun::pickLevel(int level) {
  GameController* c = GameController::GControlManager(impl_->rt).get();
  for (int i = 0; c && i < level; ++i) c->onNextLevel();
}

std::optional<long> BoxRun::playUntilWon(const std::string& replayText, long from, long to, int level) {
  // Events before `from` were played already (a replay applies everything
  // due up to the frame it is asked for).
  std::string due;
  std::istringstream lines(replayText);
  for (std::string line; std::getline(lines, line);)
    if (line.empty() || line[0] == '#' || std::stol(line) >= from) due += line + "\n";
  std::istringstream in(due);
  runner::Replay replay = runner::Replay::parse(in, "box throw");
  long lastEvent = replay.lastFrame();
  for (long f = from; f <= to; ++f) {
    runner::replayStep(impl_->rt, replay, f, runner::kHeadlessFrame);
    frame_ = f;
    if (completed() && currentLevel() == level) return f;
    // The ball has left the picture after the last event: nothing more will happen.
    if (f > lastEvent + 2 && ballGone()) {
      for (long g = f + 1; g <= std::min(to, f + 3); ++g) runner::replayStep(impl_->rt, replay, g, runner::kHeadlessFrame), frame_ = g;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Throw asStored(const Throw& t) {
  auto r = [](float v) { return static_cast<float>(std::round(static_cast<double>(v) * 1000.0) / 1000.0); };
  return {{r(t.press.x), r(t.press.y)}, {r(t.release.x), r(t.release.y)}};
}

Throw perturbed(const Throw& t, float pullScale, float turnDegrees) {
  const float a = turnDegrees * 3.14159265f / 180.f;
  const Vec2 pull = (t.release - t.press) * pullScale;
  const Vec2 turned{pull.x * std::cos(a) - pull.y * std::sin(a), pull.x * std::sin(a) + pull.y * std::cos(a)};
  return {t.press, t.press + turned};
}

PickedLevel::PickedLevel(const std::filesystem::path& data, int level, bool freshEach)
    : data_(data), level_(level), freshEach_(freshEach) {
  fresh();
}
PickedLevel::~PickedLevel() = default;

void PickedLevel::fresh() {
  run_ = std::make_unique<BoxRun>(data_);
  run_->playUntilWon("", 1, 2, -1);
  run_->pickLevel(level_ - 1);
  at_ = 12;
}

bool PickedLevel::wins(const Throw& t) {
  if (freshEach_ && thrown_ > 0) fresh();
  ++thrown_;
  run_->rebuildLevel();
  at_ = alignedFrame(std::max(at_, run_->frame() + 3));
  const long to = at_ + kDragFrames + kFlightFrames;
  const bool won = run_->playUntilWon(throwLines(at_, t), run_->frame() + 1, to, level_ - 1).has_value();
  // A won run is over (its banner is up): go on in a fresh one.
  if (won) fresh();
  else at_ = run_->frame() + 2;
  return won;
}

std::vector<Throw> readThrows(const std::filesystem::path& replay) {
  std::vector<Throw> out;
  std::ifstream in(replay);
  std::string line;
  Throw t;
  while (std::getline(in, line)) {
    long f;
    char kind[8];
    float x, y;
    if (std::sscanf(line.c_str(), "%ld world %7s %f %f", &f, kind, &x, &y) != 4) continue;
    if (y > -2.4f) continue;  // the banner's Next
    if (std::string(kind) == "down") t.press = {x, y};
    if (std::string(kind) == "up") t.release = {x, y}, out.push_back(t);
  }
  return out;
}

std::vector<Throw> candidateThrows() {
  // Pressed near the top of the throw area and pulled away from the aim,
  // the release kept on the area so the pull is measured to its end: first
  // a coarse grid, then a fine one (a fan's kicks are drawn at random, so a
  // throw through a fan wins the whole replay only now and then).
  std::vector<Throw> out;
  const float top = -2.6f, bottom = -5.4f, side = 3.05f;
  auto grid = [&](int angles, float angleStep, int lengths, float lengthStep, int presses, float pressStep) {
    for (int a = 0; a <= angles; ++a) {
      const float angle = (15.f + angleStep * static_cast<float>(a)) * 3.14159265f / 180.f;
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      for (int l = 0; l <= lengths; ++l) {
        const float len = 0.8f + lengthStep * static_cast<float>(l);
        for (int px = -presses; px <= presses; ++px) {
          Throw t;
          t.press = {pressStep * static_cast<float>(px), top};
          t.release = t.press - dir * len;
          if (t.release.y < bottom || std::fabs(t.release.x) > side) continue;
          out.push_back(t);
        }
      }
    }
  };
  grid(30, 5.f, 28, 0.1f, 3, 0.9f);
  grid(60, 2.5f, 72, 0.05f, 6, 0.45f);
  return out;
}

std::string chainText(const std::filesystem::path& data, const std::vector<Throw>& levels, std::vector<long>* wonAt) {
  BoxRun run(data);
  std::string text;
  long next = 12;
  const Vec2 button = run.nextButton();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const long at = alignedFrame(next);
    text += "# Level " + std::to_string(i + 1) + "\n" + throwLines(at, levels[i]);
    auto won = run.playUntilWon(text, run.frame() + 1, at + kDragFrames + kFlightFrames, static_cast<int>(i));
    if (!won) return {};
    if (wonAt) wonAt->push_back(*won);
    if (i + 1 == levels.size()) break;
    const long press = *won + kBannerFrames;
    text += std::to_string(press) + " world down " + num(button.x) + " " + num(button.y) + "\n" +
            std::to_string(press + 1) + " world up " + num(button.x) + " " + num(button.y) + "\n";
    next = press + kSettleFrames;
  }
  return text;
}

}  // namespace ps::boxsolver
