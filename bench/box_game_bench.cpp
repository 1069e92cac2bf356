// The box-throw mode's "Game" scene stepped headless through a throw: level 1
// and its stored winning throw (press on the throw area, pull back, let go,
// the ball flies into the box), without drawing. Frames per second of wall
// time, and the share of a frame that lies outside Bullet's step: the game's
// frame against a Bullet world of its own holding the same bodies, in the
// same states, taking the same steps, in one run.
// Goal: at least 2,000 frames per second and a share under 0.40.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "level_runtime.h"

#include "boxmode/game_manager.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world.h"
#include "platform/physics3d/world_impl.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

// The stored throw presses at frame 12 and lets go at 22; by frame 100 the
// ball is in the box.
constexpr long kFrames = 100;

// Counts the fixed steps the runtime takes (its turn comes after the 3D
// world's in each of them).
class StepCounter final : public ps::EngineSystem {
 public:
  void fixedStep(float) override { ++steps; }
  long steps = 0;
};

// A Bullet world of the bench's own with a twin of each of the game world's
// bodies: the same shapes, masses, surfaces and filters. After each frame
// the twins take the poses, speeds and states of the game's bodies; then
// this world takes as many steps as the game took in that frame.
class RawBullet {
 public:
  // The game's Bullet world is asked for each time: a restart of the 3D
  // world makes a new one.
  explicit RawBullet(ps::Physics3D& game) : game_(game) { world_.setGravity(dynamics().getGravity()); }
  ~RawBullet() { clear(); }

  // The game's bodies' states onto their twins; when the game's world holds
  // other bodies than before (the thrown ball comes and goes), the twins
  // are made again first.
  void sync() {
    if (!matches()) twin();
    for (auto& [g, twin] : twins_) {
      twin->setCollisionFlags(g->getCollisionFlags());
      twin->setMassProps(g->getMass(), g->getLocalInertia());
      twin->setGravity(g->getGravity());
      twin->setWorldTransform(g->getWorldTransform());
      twin->setInterpolationWorldTransform(g->getInterpolationWorldTransform());
      twin->setLinearVelocity(g->getLinearVelocity());
      twin->setAngularVelocity(g->getAngularVelocity());
      twin->setInterpolationLinearVelocity(g->getInterpolationLinearVelocity());
      twin->setInterpolationAngularVelocity(g->getInterpolationAngularVelocity());
      twin->forceActivationState(g->getActivationState());
      twin->setDeactivationTime(g->getDeactivationTime());
      world_.updateSingleAabb(twin.get());
    }
  }

  void step(float dt) { world_.stepSimulation(dt, 0, dt); }
  long remade = 0;  // times the twins were made

 private:
  bool matches() const {
    const btCollisionObjectArray& objects = dynamics().getCollisionObjectArray();
    if (objects.size() != static_cast<int>(seen_.size())) return false;
    for (int i = 0; i < objects.size(); ++i)
      if (const auto& [o, shape] = seen_[static_cast<std::size_t>(i)];
          objects[i] != o || o->getCollisionShape() != shape)
        return false;
    return true;
  }
  void clear() {
    for (auto& [g, twin] : twins_) world_.removeRigidBody(twin.get());
    twins_.clear();
    seen_.clear();
  }
  void twin() {
    clear();
    ++remade;
    btCollisionObjectArray& objects = dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      seen_.emplace_back(objects[i], objects[i]->getCollisionShape());
      btRigidBody* g = btRigidBody::upcast(objects[i]);
      if (!g || !g->getBroadphaseHandle()) continue;
      btRigidBody::btRigidBodyConstructionInfo info(g->getMass(), nullptr, g->getCollisionShape(),
                                                    g->getLocalInertia());
      auto twin = std::make_unique<btRigidBody>(info);
      twin->setFriction(g->getFriction());
      twin->setRollingFriction(g->getRollingFriction());
      twin->setRestitution(g->getRestitution());
      twin->setDamping(g->getLinearDamping(), g->getAngularDamping());
      twin->setSleepingThresholds(g->getLinearSleepingThreshold(), g->getAngularSleepingThreshold());
      twin->setCcdMotionThreshold(g->getCcdMotionThreshold());
      twin->setCcdSweptSphereRadius(g->getCcdSweptSphereRadius());
      const btBroadphaseProxy* proxy = g->getBroadphaseHandle();
      world_.addRigidBody(twin.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
      twins_.push_back({g, std::move(twin)});
    }
  }

  btDiscreteDynamicsWorld& dynamics() const { return game_.world().dynamics(); }
  ps::Physics3D& game_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::pair<btRigidBody*, std::unique_ptr<btRigidBody>>> twins_;
  std::vector<std::pair<const btCollisionObject*, const btCollisionShape*>> seen_;  // the game's, when twinned
};

// Each load is a new visit: the scene's controller puts the mode back at
// level 1 in play. The level is built in the first frame and its world set
// up in the second's step: what is measured is the throw.
void startThrow(ps::GameRuntime& rt, ps::runner::Replay& replay) {
  rt.loadSceneNow("Game");
  replay.rewind();
  for (long f = 1; f <= 2; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
}

// One iteration: the throw played and timed as a whole; then played again,
// untimed, frame by frame beside the raw world, whose steps alone are timed.
void GameLevelThrown(benchmark::State& state) {
  ps::GameRuntime rt{bench::levelOptions()};
  auto counter = std::make_unique<StepCounter>();
  StepCounter& steps = *counter;
  rt.addSystem(std::move(counter));
  ps::runner::Replay replay = ps::runner::Replay::load(PINSLING_SOURCE_DATA "/solutions/box/1.txt");
  long frames = 0, remade = 0;
  double wall = 0, inBullet = 0;
  for (auto _ : state) {
    state.PauseTiming();
    startThrow(rt, replay);
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    for (long f = 3; f <= kFrames; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    frames += kFrames - 2;
    state.PauseTiming();

    startThrow(rt, replay);
    RawBullet raw(*ps::Physics3D::of(rt));
    const float dt = rt.time().fixedDeltaTime;
    for (long f = 3; f <= kFrames; ++f) {
      const long before = steps.steps;
      ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
      raw.sync();
      auto start = std::chrono::steady_clock::now();
      for (long s = before; s < steps.steps; ++s) raw.step(dt);
      inBullet += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    remade += raw.remade;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(frames);
  state.counters["frames_per_second"] = n / wall;
  state.counters["us_game_per_frame"] = wall * 1e6 / n;
  state.counters["us_raw_bullet_per_frame"] = inBullet * 1e6 / n;
  state.counters["share_outside_bullet"] = 1.0 - inBullet / wall;
  state.counters["goal_share"] = 0.40;
  // How often the raw world was made again in a throw to hold the same
  // bodies as the game's.
  state.counters["raw_worlds_per_throw"] = static_cast<double>(remade) / static_cast<double>(state.iterations());
  state.counters["level_completed"] =
      ps::GameManager::instance(rt).CurrentGameState() == ps::GameState::CompletedState ? 1 : 0;
}
BENCHMARK(GameLevelThrown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
