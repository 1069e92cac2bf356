#include "platform/engine/runtime.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/engine_components.h"
#include "platform/engine/engine_names.h"
#include "platform/engine/load_context.h"
#include "platform/engine/scene_loader.h"

namespace ps {

Runtime::Runtime(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(options_.dataDir),
      update_(&Behaviour::updateSlot_),
      fixedUpdate_(&Behaviour::fixedSlot_) {
  registerEngineComponents(registry_);
  readBuildList();
}

Runtime::~Runtime() {
  routines_.clear();
  // Children go with their roots; destroy roots last-made first.
  while (!objects_.empty()) {
    if (!objects_.back()) {
      objects_.pop_back();
      --objectHoles_;
      continue;
    }
    GameObject* root = objects_.back().get();
    while (root->parent()) root = root->parent();
    destroyNow(*root);
  }
  templates_.clear();
  templateObjects_.clear();
  while (!systems_.empty()) systems_.pop_back();  // last added first
}

void Runtime::addSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Runtime::readBuildList() {
  std::ifstream in(options_.dataDir / "scenes" / "build.json");
  if (!in) return;
  try {
    auto j = nlohmann::json::parse(in);
    for (const auto& n : j.at("scenes")) buildList_.push_back(n.get<std::string>());
  } catch (const std::exception& e) {
    log_.error("data/scenes/build.json: " + std::string(e.what()));
  }
}

Camera* Runtime::mainCamera() const {
  // Asked many times a frame (drawing, pointer, aiming); looked for again
  // only once objects, tags or components changed.
  if (cameraFoundAt_ == GameObject::arrangementVersion()) return mainCamera_.get();
  Camera* found = nullptr;
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy() && o->CompareTag(kMainCameraTag))
      if ((found = o->GetComponent<Camera>())) break;
  if (!found) found = FindObjectOfType<Camera>();
  mainCamera_ = found;
  cameraFoundAt_ = GameObject::arrangementVersion();
  return found;
}

// --- objects -----------------------------------------------------------------

GameObject& Runtime::makeObject(Staged& staged, std::string name) {
  staged.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  return *staged.back();
}

void Runtime::adopt(Staged staged) {
  // Each object takes its place first, so that whether a parent is staged
  // too is one look, not a search of the others.
  const std::size_t first = objects_.size();
  for (std::size_t i = 0; i < staged.size(); ++i) staged[i]->sceneSlot_ = first + i;
  auto isStaged = [&](const GameObject* p) {
    return p && p->sceneSlot_ >= first && p->sceneSlot_ - first < staged.size() &&
           staged[p->sceneSlot_ - first].get() == p;
  };
  std::vector<GameObject*> roots;
  for (auto& o : staged) {
    o->inScene_ = true;
    o->sceneOrder_ = ++objectsAdopted_;
    if (!isStaged(o->parent_)) roots.push_back(o.get());
  }
  for (auto& o : staged) objects_.push_back(std::move(o));
  for (GameObject* r : roots) activateTree(*r);
}

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  Staged staged;
  GameObject& o = makeObject(staged, std::move(name));
  if (parent) o.setParent(parent, false);
  adopt(std::move(staged));
  return o;
}

void Runtime::attach(GameObject& o, std::unique_ptr<Component> c, const TypeInfo& type) {
  Component* raw = c.get();
  raw->owner_ = &o;
  raw->type_ = &type;
  raw->host_ = this;
  raw->addedOrder_ = ++componentsAttached_;
  o.components_.push_back(std::move(c));
  ++GameObject::compositions_;
  ++GameObject::arrangements_;
  if (o.activeInHierarchy_) refreshLive(o, false);
}

void Runtime::activateTree(GameObject& root) {
  std::vector<GameObject*> changed;
  root.updateActiveInHierarchy(root.parent_ ? root.parent_->activeInHierarchy_ : root.inScene_, changed);
  for (GameObject* o : changed) refreshLive(*o, !o->activeInHierarchy_);
}

void Runtime::refreshLive(GameObject& o, bool objectTurnedOff) {
  auto& cs = o.components_;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    Component* c = cs[i].get();
    if (c->destroyRequested_ && o.activeInHierarchy_) continue;
    auto* b = componentAs<Behaviour>(c);
    if (b && o.activeInHierarchy_ && !b->awoken_) {
      b->awoken_ = true;
      if (b->type().hooks & kAwake) b->Awake();
      if (!o.activeInHierarchy_) return;  // Awake turned its own object off
    }
    c->objectActive_ = o.activeInHierarchy_;
    setLive(*c, c->enabled_ && o.activeInHierarchy_);
  }
  if (objectTurnedOff)
    for (auto& c : cs) routines_.stopAll(c->id());
}

void Runtime::componentEnabledChanged(Component& c) {
  if (c.destroyRequested_) return;
  setLive(c, c.enabled_ && c.owner_->activeInHierarchy_);
}

void Runtime::refreshHooks(Behaviour& b) {
  update_.refresh(b, b.updating_);
  fixedUpdate_.refresh(b, true);
}

void Runtime::setLive(Component& c, bool live) {
  if (c.live_ == live) return;
  c.live_ = live;
  liveByType_.changed(c);
  auto* b = componentAs<Behaviour>(&c);
  if (b) refreshHooks(*b);
  if (live) {
    if (b) {
      if (b->type().hooks & kUpdate && b->updateSlot_ < 0) update_.add(*b, b->updating_);
      if (b->type().hooks & kFixedUpdate && b->fixedSlot_ < 0) fixedUpdate_.add(*b, true);
      if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.push_back(Ref<Behaviour>(b));
      }
      if (b->type().hooks & kOnEnable) b->OnEnable();
    } else {
      c.onLive();
    }
  } else {
    if (b && (b->type().hooks & kOnDisable)) b->OnDisable();
    c.onNotLive();
  }
}

void Runtime::runPendingStarts() {
  // Start may make objects whose behaviours start in the same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->live_) continue;  // waits until it is first enabled
    b->started_ = true;
    refreshHooks(*b);
    if (b->type().hooks & kStart) b->Start();
  }
  pendingStart_.clear();
}

GameObject* Runtime::Instantiate(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                                 GameObject* parent) {
  Staged staged = cloneTree(*this, original);
  GameObject& clone = *staged.front();
  if (parent) clone.setParent(parent, false);
  if (position) clone.transform().setPosition(*position);
  if (rotation) clone.transform().setRotation(*rotation);
  adopt(std::move(staged));
  return &clone;
}

GameObject* Runtime::Instantiate(const Template& t, std::optional<Vec3> position, std::optional<Quat> rotation) {
  GameObject* proto = t.prototype.get();
  return proto ? Instantiate(*proto, position, rotation) : nullptr;
}

Template Runtime::templateNamed(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (!it->second) throw SceneError("template \"" + name + "\" refers to itself");
    return {name, it->second};
  }
  // The name is taken before the file is read, so a template that refers to
  // itself is refused instead of loading forever.
  templates_[name] = nullptr;
  try {
    Staged staged = loadTemplateFile(*this, options_.dataDir / "templates" / (name + ".json"));
    for (auto& o : staged) o->template_ = true;
    Ref<GameObject> root(staged.front().get());
    for (auto& o : staged) templateObjects_.push_back(std::move(o));
    templates_[name] = root;
    return {name, root};
  } catch (...) {
    templates_.erase(name);
    throw;
  }
}

void Runtime::Destroy(GameObject* object, float delay) {
  if (!object || object->template_) return;
  destroyRequests_.push_back({object->id(), time_.time + delay});
}

void Runtime::Destroy(Component* component, float delay) {
  if (!component) return;
  destroyRequests_.push_back({component->id(), time_.time + delay});
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  root->persistent_ = true;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

GameObject* Runtime::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

bool Runtime::SendMessage(std::string_view objectName, std::string_view method, const std::string& arg) {
  GameObject* o = Find(objectName);
  if (!o) return false;
  o->SendMessage(method, arg);
  return true;
}

void Runtime::removeFromLists(Component& c) {
  if (auto* b = componentAs<Behaviour>(&c)) {
    update_.remove(*b);
    fixedUpdate_.remove(*b);
    routines_.stopAll(b->id());
    // Its delayed calls are dropped when they come due and find it gone:
    // cancelling them here would look through every call for each behaviour.
  }
}

void Runtime::destroyNow(GameObject& o) {
  // Children first, so that each goes with its own components still in place.
  while (!o.children_.empty()) destroyNow(*o.children_.back());
  o.destroyRequested_ = true;
  bool wasActive = o.activeInHierarchy_;
  o.activeInHierarchy_ = false;
  ++GameObject::arrangements_;
  for (auto& c : o.components_) {
    c->objectActive_ = false;
    setLive(*c, false);
    if (auto* b = componentAs<Behaviour>(c.get()); b && wasActive && b->awoken_ && (b->type().hooks & kOnDestroy))
      b->OnDestroy();
    removeFromLists(*c);
  }
  if (o.parent_) {
    // From the back: children go last-made first, so this is most often the last.
    auto& siblings = o.parent_->children_;
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), &o); it != siblings.rend())
      siblings.erase(std::next(it).base());
  }
  o.parent_ = nullptr;
  o.transform_.up_ = nullptr;
  // Its place stays empty until the list is closed up: removing objects one
  // by one from the middle would move all behind them each time.
  if (o.sceneSlot_ < objects_.size() && objects_[o.sceneSlot_].get() == &o) {
    ++objectHoles_;
    objects_[o.sceneSlot_].reset();
  }
}

void Runtime::closeObjectHoles() const {
  if (objectHoles_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    objects_[i]->sceneSlot_ = out;
    if (out != i) objects_[out] = std::move(objects_[i]);
    ++out;
  }
  objects_.resize(out);
  objectHoles_ = 0;
}

// --- scenes --------------------------------------------------------------------

int Runtime::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::filesystem::path Runtime::scenePath(std::string_view nameOrPath) const {
  if (buildIndexOf(nameOrPath) >= 0) return options_.dataDir / "scenes" / (std::string(nameOrPath) + ".json");
  return std::filesystem::path(nameOrPath);
}

std::optional<std::string> Runtime::whySceneCannotLoad(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return "a scene needs a name";
  std::error_code ec;
  const std::filesystem::path file = scenePath(nameOrPath);
  if (std::filesystem::exists(file, ec)) return std::nullopt;
  if (buildIndexOf(nameOrPath) >= 0) return "its file " + file.string() + " is missing";
  return "no scene of the build list has that name, and no file has it either";
}

void Runtime::LoadScene(std::string_view nameOrPath) {
  // Refused at once, so that nothing (a fade, say) starts to make way for it.
  if (auto why = whySceneCannotLoad(nameOrPath)) {
    log_.error("cannot load scene \"" + std::string(nameOrPath) + "\": " + *why);
    return;
  }
  pendingScene_ = std::string(nameOrPath);
}

void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log_.error("no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void Runtime::unloadScene() {
  // Last made first. Every object there when the unload begins is looked at
  // once, as it is by then (an earlier one's hooks may have moved or kept it);
  // objects made by those hooks stay.
  std::vector<Ref<GameObject>> present;
  present.reserve(objects_.size());
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (*it) present.emplace_back(it->get());
  for (const Ref<GameObject>& r : present)
    if (GameObject* o = r.get(); o && !o->parent_ && !o->persistent_) destroyNow(*o);
  closeObjectHoles();
}

void Runtime::loadSceneNow(std::string_view nameOrPath) {
  std::filesystem::path file = scenePath(nameOrPath);
  // Read and check the whole file before the old scene goes.
  spentReadAhead_ = std::move(readAhead_);
  struct LetGo {
    SceneReadAhead* ahead;
    ~LetGo() {
      if (ahead) ahead->letGo();
    }
  } letGo{spentReadAhead_.get()};
  Staged staged = loadSceneFile(*this, file, spentReadAhead_.get());
  for (auto& s : systems_) s->sceneEnding();
  unloadScene();
  // A level replayed from its start plays the same whether it was opened
  // from the list or directly: fresh physics, and physics steps that fall on
  // the same frames.
  for (auto& s : systems_) s->sceneStarting();
  fixedAccumulator_ = 0;
  std::string name = buildIndexOf(nameOrPath) >= 0 ? std::string(nameOrPath) : file.stem().string();
  sceneName_ = name;
  sceneIndex_ = buildIndexOf(name);
  ++sceneLoads_;
  adopt(std::move(staged));
  if (onSceneLoaded) onSceneLoaded(sceneName_, sceneIndex_);
}

// --- the frame -----------------------------------------------------------------

void Runtime::step(float dt) {
  inFrame_ = true;
  ++time_.frameCount;
  log_.setFrame(time_.frameCount);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  routines_.setNow(time_.time, time_.frameCount);

  runPendingStarts();

  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  // A small tolerance keeps float frame times from dropping a step now and then.
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    fixedUpdate_.run([](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
  }
  time_.deltaTime = frameDelta;

  dispatchPointerEvents();
  update_.run([](Behaviour& b) { b.Update(); });
  routines_.resumeDue();
  delayedCalls_.runDue(time_.time);
  endOfFrame();
  for (auto& s : systems_) s->frameEnded();
  inFrame_ = false;
}

void Runtime::dispatchPointerEvents() {
  auto send = [this](GameObject* o, uint32_t hook, void (Behaviour::*fn)()) {
    if (!o || !o->activeInHierarchy()) return;
    forEachBehaviour(*o, hook, [fn](Behaviour& b) { (b.*fn)(); });
  };
  if (input_.GetMouseButtonDown()) {
    // The first system that takes the press decides what it lands on: the
    // user interface before the world under it.
    GameObject* hit = nullptr;
    for (auto& s : systems_)
      if (std::optional<GameObject*> taken = s->pointerPressed(input_.mousePosition())) {
        hit = *taken;
        break;
      }
    pointerTarget_ = hit;
    send(hit, kMouseDown, &Behaviour::OnMouseDown);
  }
  if (input_.GetMouseButton() && !input_.GetMouseButtonDown()) send(pointerTarget_.get(), kMouseDrag, &Behaviour::OnMouseDrag);
  if (input_.GetMouseButtonUp()) {
    send(pointerTarget_.get(), kMouseUp, &Behaviour::OnMouseUp);
    pointerTarget_ = nullptr;
  }
}

void Runtime::endOfFrame() {
  // Requests may add requests (OnDestroy destroying others); those wait for
  // their own turn in this same pass when they are due.
  for (std::size_t i = 0; i < destroyRequests_.size(); ++i) {
    DestroyRequest r = destroyRequests_[i];
    if (r.at > time_.time + 1e-9) continue;
    destroyRequests_[i].target = {};
    Object* obj = Object::resolve(r.target);
    if (!obj) continue;
    if (auto* o = dynamic_cast<GameObject*>(obj)) {
      destroyNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
      GameObject& owner = c->gameObject();
      c->destroyRequested_ = true;
      setLive(*c, false);
      if (auto* b = componentAs<Behaviour>(c); b && b->awoken_ && (b->type().hooks & kOnDestroy)) b->OnDestroy();
      removeFromLists(*c);
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
      ++GameObject::compositions_;
      ++GameObject::arrangements_;
    }
  }
  std::erase_if(destroyRequests_, [](const DestroyRequest& r) { return r.target.generation == 0 || !Object::resolve(r.target); });
  closeObjectHoles();
  update_.compact();
  fixedUpdate_.compact();

  if (pendingScene_ && sceneLoadGate && !sceneLoadGate(*pendingScene_)) {
    // Held (by a fade-out, say): the file is read and parsed meanwhile.
    const std::filesystem::path file = scenePath(*pendingScene_);
    if (!readAhead_ || readAhead_->file() != file) {
      if (readAhead_) {  // another scene was asked for since
        readAhead_->letGo();
        spentReadAhead_ = std::move(readAhead_);
      }
      readAhead_ = std::make_unique<SceneReadAhead>(file);
    }
  } else if (pendingScene_) {
    std::string next = *pendingScene_;
    pendingScene_.reset();
    // A file found bad only now is refused as a whole: the current scene
    // goes on, and whatever held the load for it sees nothing pending.
    try {
      loadSceneNow(next);
    } catch (const std::exception& e) {
      log_.error("cannot load scene \"" + next + "\": " + e.what());
    }
  }
}

}  // namespace ps
