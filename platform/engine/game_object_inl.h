#pragma once
// Template members of GameObject; included at the end of game_object.h.
#include <utility>
#include <vector>

#include "platform/engine/component_type.h"

namespace ps {

namespace detail {
// Whether a component is a T. A component type's description is shared by
// all of its components, so the answer is worked out by a cast once per
// type and then looked up: look-ups run every frame, and a failed cast walks
// the class tree.
template <class T>
bool isA(const Component& c) {
  static std::vector<std::pair<const TypeInfo*, bool>> known;
  const TypeInfo* type = &c.type();
  for (const auto& [t, is] : known)
    if (t == type) return is;
  const bool is = dynamic_cast<const T*>(&c) != nullptr;
  known.emplace_back(type, is);
  return is;
}
}  // namespace detail

// The component as a T, or null: a cast that is learnt once per type.
template <class T>
T* componentAs(Component* c) {
  return c && detail::isA<T>(*c) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* componentAs(const Component* c) {
  return c && detail::isA<T>(*c) ? static_cast<const T*>(c) : nullptr;
}

inline SceneOrder Component::sceneOrder() const { return {owner_->sceneOrder_, addedOrder_}; }

template <class T>
T* GameObject::AddComponent() {
  const ComponentType& type = componentType<T>();
  return static_cast<T*>(addComponent(type.make(), type));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyRequested_ && detail::isA<T>(*c)) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyRequested_ && detail::isA<T>(*c)) out.push_back(static_cast<T*>(c.get()));
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* c : children_)
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace ps
