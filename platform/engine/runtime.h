#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delayed_calls.h"
#include "core/hook_list.h"
#include "core/routine.h"
#include "platform/engine/assets.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/live_components.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/runtime_owned.h"
#include "platform/engine/services.h"
#include "platform/engine/template_ref.h"

namespace ps {

class Camera;
class SceneReadAhead;

struct Time {
  float deltaTime = 0;          // scaled frame time; the fixed step inside physics steps
  float unscaledDeltaTime = 0;  // frame time before the time scale
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;  // scaled seconds since the run began
  long frameCount = 0;
};

// The engine: the objects of the current scene and the templates, the frame
// loop that calls their behaviours, and the services they use. See
// docs/architecture.md for the order of one frame.
class Runtime : public EngineHost {
 public:
  struct Options {
    std::filesystem::path dataDir;  // holds scenes/, templates/, art/, sounds/, fonts/
    uint64_t seed = 0;
    int screenWidth = 540;
    int screenHeight = 960;
  };
  explicit Runtime(Options options);
  ~Runtime() override;

  // Services.
  Log& log() { return log_; }
  Random& random() { return random_; }
  uint64_t seed() const { return options_.seed; }  // the seed the run began with
  Input& input() { return input_; }
  Time& time() { return time_; }
  Assets& assets() { return assets_; }
  ComponentRegistry& registry() { return registry_; }
  // Platform services (preferences, ads bridge, analytics, ...); set by the
  // runner or a test before scenes load.
  Services& services() { return services_; }
  // What game code keeps for the runtime's life, one of each type T (see
  // RuntimeOwned): made on first use, destroyed after the last object.
  template <class T>
  T& owned() {
    return owned_.get<T>();
  }
  int screenWidth() const { return options_.screenWidth; }
  int screenHeight() const { return options_.screenHeight; }
  // The window took another size: the camera and the canvases lay
  // themselves out for it from their next use on.
  void setScreenSize(int width, int height) { options_.screenWidth = width, options_.screenHeight = height; }
  Camera* mainCamera() const;
  const std::filesystem::path& dataDir() const { return options_.dataDir; }

  // Systems: the parts of the platform that take a turn in each frame (see
  // EngineSystem). Owned by the runtime and torn down after the last object.
  void addSystem(std::unique_ptr<EngineSystem> system);
  template <class S>
  S* findSystem() const;

  // Objects.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Clones an object with its children and components; references inside the
  // clone point into the clone. The clone is awake and enabled on return.
  GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position = {},
                          std::optional<Quat> rotation = {}, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& t, std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  // Takes effect at the end of the frame in which the delay has passed.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* FindWithTag(std::string_view tag) const;  // first active
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;  // first active
  template <class T>
  T* FindObjectOfType() const;
  // Calls the named method on the named object's behaviours; false when there
  // is no such active object.
  bool SendMessage(std::string_view objectName, std::string_view method, const std::string& arg = {});
  Template templateNamed(const std::string& name);  // throws SceneError
  std::size_t objectCount() const { return objects_.size() - objectHoles_; }
  // Every object of the scene, active or not, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& sceneObjects() const {
    closeObjectHoles();
    return objects_;
  }
  // The live components of exactly type T, as T*, in scene order (see
  // LiveComponents): what drawing and the canvases walk each frame. Valid
  // until a component goes live or not live.
  template <class T>
  auto liveComponents() const {
    return liveAs<T>(liveByType_.of(componentType<T>()));
  }
  // The same for a type known only as it runs (a list of kinds that is
  // walked whole), as Component*.
  LiveRange<Component> liveComponents(const TypeInfo& type) const { return liveAs<Component>(liveByType_.of(type)); }
  // Whether any live component's type has one of these hooks (hooks.h).
  bool anyLiveWithHook(uint32_t hooks) const { return liveByType_.anyWithHook(hooks); }

  // Scenes: one build list of names, data/scenes/build.json.
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;  // -1 when absent
  // At the end of this frame. A name that no scene has (empty, not in the
  // build list and no file, or a build list scene whose file is missing) is
  // refused at once with one error line, and the scene goes on.
  void LoadScene(std::string_view nameOrPath);
  void LoadScene(int buildIndex);
  // Loads at once; throws SceneError. Used at start-up and by tests.
  void loadSceneNow(std::string_view nameOrPath);
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneIndex() const { return sceneIndex_; }
  // How many scenes have loaded so far, the same one again included: what
  // was drawn before the count moved belongs to a scene that is gone.
  uint64_t sceneLoads() const { return sceneLoads_; }
  // Called after every scene load (the runner logs it with --verbose).
  std::function<void(const std::string& name, int index)> onSceneLoaded;
  // Asked at the end of every frame in which a requested load waits (for a
  // fade-out to cover the screen, say): false keeps it waiting, and a later
  // request replaces the scene asked for. Unset, a load goes at once. Once it
  // lets a load go nothing is pending, whether the load was made or its file
  // was refused (one error line; the current scene goes on).
  std::function<bool(const std::string& name)> sceneLoadGate;
  const std::optional<std::string>& pendingScene() const { return pendingScene_; }

  // One frame of `dt` seconds of unscaled time.
  void step(float dt);

  // Hooks from the engine's parts.
  void dispatchPointerEvents();
  template <class F>
  void forEachBehaviour(GameObject& o, uint32_t hook, F&& f);

  // EngineHost
  void componentEnabledChanged(Component& c) override;
  void updatingChanged(Behaviour& b) override { refreshHooks(b); }
  RoutineScheduler& routines() override { return routines_; }
  DelayedCalls& delayedCalls() override { return delayedCalls_; }
  double now() const override { return time_.time; }
  void reportError(std::string_view text) override { log_.error(text); }

  // Used by the scene loader and the cloner: objects are made off-scene,
  // filled in, then adopted into the scene all at once (parents first).
  using Staged = std::vector<std::unique_ptr<GameObject>>;
  GameObject& makeObject(Staged& staged, std::string name);
  void adopt(Staged staged);
  void attach(GameObject& o, std::unique_ptr<Component> c, const TypeInfo& type);
  void destroyNow(GameObject& o);

 private:
  friend class GameObject;
  void refreshLive(GameObject& o, bool objectTurnedOff);
  void setLive(Component& c, bool live);
  void refreshHooks(Behaviour& b);  // after its live, started or updating flag changed
  void runPendingStarts();
  void endOfFrame();
  void unloadScene();
  void activateTree(GameObject& root);
  void readBuildList();
  void removeFromLists(Component& c);
  void closeObjectHoles() const;
  std::filesystem::path scenePath(std::string_view nameOrPath) const;
  std::optional<std::string> whySceneCannotLoad(std::string_view nameOrPath) const;

  RuntimeOwned owned_;  // first, so it goes last
  Options options_;
  Log log_;
  Random random_;
  Input input_;
  Time time_;
  Assets assets_;
  ComponentRegistry registry_;
  Services services_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  HookList<Behaviour> update_;
  HookList<Behaviour> fixedUpdate_;
  LiveComponents liveByType_;
  uint64_t objectsAdopted_ = 0, componentsAttached_ = 0;  // for SceneOrder
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in the order they take their turns
  // Scene objects, in creation order. A destroyed object leaves a null
  // behind (each object knows its place), closed up in one pass once a batch
  // of destruction is over or when the list is next handed out.
  mutable std::vector<std::unique_ptr<GameObject>> objects_;
  mutable std::size_t objectHoles_ = 0;
  std::map<std::string, Ref<GameObject>> templates_;
  Staged templateObjects_;  // every object of every loaded template
  struct DestroyRequest {
    ObjectId target;
    double at;
  };
  std::vector<DestroyRequest> destroyRequests_;
  std::vector<std::string> buildList_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  uint64_t sceneLoads_ = 0;
  std::optional<std::string> pendingScene_;
  // The file of the scene a held load waits to load, read ahead meanwhile;
  // and the last one used, until its parse has been freed.
  std::unique_ptr<SceneReadAhead> readAhead_, spentReadAhead_;
  double fixedAccumulator_ = 0;
  Ref<GameObject> pointerTarget_;
  mutable Ref<Camera> mainCamera_;
  mutable uint64_t cameraFoundAt_ = ~uint64_t{0};
  bool inFrame_ = false;
};

template <class T>
T* Runtime::FindObjectOfType() const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy())
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class S>
S* Runtime::findSystem() const {
  for (const auto& s : systems_)
    if (auto* found = dynamic_cast<S*>(s.get())) return found;
  return nullptr;
}

template <class F>
void Runtime::forEachBehaviour(GameObject& o, uint32_t hook, F&& f) {
  // Components may be added while the hook runs; those wait for the next event.
  const auto& cs = o.components();
  const std::size_t n = cs.size();
  for (std::size_t i = 0; i < n && i < cs.size(); ++i) {
    Component* c = cs[i].get();
    if ((c->type().hooks & hook) && c->isActiveAndEnabled()) f(static_cast<Behaviour&>(*c));
  }
}

}  // namespace ps
