/*
 * Adds and finds components by C++ type. Lookups go through components_ in stored order and match
 * with dynamic_cast, so asking for a base class also finds derived components, while those with
 * destroyRequested_ set are passed over. The searches through children and parents build on
 * GetComponent.
 */
#pragma once
// Template members of GameObject; included at the end of game_object.h.
#include "platform/component_type.h"

namespace ps {

template <class T>
T* GameObject::AddComponent() {
  const ComponentType& type = componentType<T>();
  return static_cast<T*>(addComponent(type.make(), type));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object hides its whole subtree, but only once it is in the scene.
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
