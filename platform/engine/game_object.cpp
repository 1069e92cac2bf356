/*
 * Works out world poses from local ones, relinks objects in the hierarchy, spreads the active
 * state down it, and finds children and components by name. A world pose is cached and rebuilt
 * from the parent's when a newer version appears along the chain to the root. SetActive and
 * setParent share one path: flags are updated through the whole subtree first, and only then does
 * the runtime hear of each object that flipped.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/runtime.h"

namespace ps {

// --- Transform -------------------------------------------------------------

const Transform::Pose& Transform::worldAfresh(uint64_t newest) const {
  if (up_) {
    const Pose& up = up_->world();
    // Scale applies first, then rotation, then translation: local (1,0,0) under a parent at
    // (10,0,0), scaled by 2 and turned 90 degrees about z, becomes (2,0,0), (0,2,0), then
    // (10,2,0).
    world_.position = up.position + up.rotation.rotate(Vec3::scale(up.scale, localPosition_));
    world_.rotation = up.rotation * localRotation_;
    world_.scale = Vec3::scale(up.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldVersion_ = newest;
  return world_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Pose& w = world();
  return w.position + w.rotation.rotate(Vec3::scale(w.scale, local));
}

// Undoes transformPoint in reverse order. An axis with zero scale cannot be undone and yields 0
// instead of a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 point) const {
  const Pose& w = world();
  Vec3 s = w.scale;
  Vec3 v = w.rotation.inverse().rotate(point - w.position);
  auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::setPosition(Vec3 world) { setLocalPosition(up_ ? up_->inverseTransformPoint(world) : world); }

void Transform::setRotation(Quat world) { setLocalRotation(up_ ? up_->rotation().inverse() * world : world); }

// --- GameObject ------------------------------------------------------------

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {
  transform_.owner_ = this;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  std::vector<GameObject*> changed;
  // A root has no parent to ask, so being in the scene stands in for an active parent.
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : inScene_, changed);
  for (GameObject* o : changed) runtime_->refreshLive(*o, !o->activeInHierarchy_);
}

void GameObject::updateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_ && inScene_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    ++arrangements_;
    changed.push_back(this);
  }
  for (GameObject* c : children_) c->updateActiveInHierarchy(now, changed);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  // The world pose must be read before relinking, since afterwards it would be derived from the
  // new parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform_.up_ = parent ? &parent->transform_ : nullptr;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    // World scale 6 under a parent scaled by 2 becomes local 3; under a zero scale the world value
    // is kept as the local one.
    transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // Without keepWorldPosition no setter has run, and a new parent with an older version would
  // leave the newest version unchanged and the cached pose stale.
  transform_.touch();
  std::vector<GameObject*> changed;
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : inScene_, changed);
  for (GameObject* o : changed) runtime_->refreshLive(*o, !o->activeInHierarchy_);
}

void GameObject::detachChildren() {
  // Iterates over a copy because setParent erases each child from children_.
  auto kids = children_;
  for (GameObject* c : kids) c->setParent(nullptr, true);
}

// An empty path gives this object; at each level the first child with a matching name is taken,
// with no return to later namesakes.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part == ".") continue;
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component* GameObject::addComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
  Component* raw = c.get();
  runtime_->attach(*this, std::move(c), type);
  return raw;
}

Component* GameObject::componentNamed(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
  bool any = false;
  // Components added by a called method are not visited, and indexing stays valid if the vector
  // reallocates.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i].get();
    if (const NamedMethod* m = c->type().findMethod(method)) {
      m->call(*c, arg);
      any = true;
    }
  }
  return any;
}

}  // namespace ps
