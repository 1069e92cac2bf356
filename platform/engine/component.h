#pragma once
#include <compare>
#include <cstdint>

#include "core/object.h"
#include "core/type_info.h"

namespace ps {

class GameObject;
class EngineHost;

// Where a component stands in the scene: its object's place among the
// scene's objects (the order they joined it, creation order for a loaded
// scene), then its own place among its object's components. What is drawn
// on top of what, when nothing else decides, follows it.
struct SceneOrder {
  uint64_t object = 0;
  uint64_t component = 0;
  auto operator<=>(const SceneOrder&) const = default;
};

// Anything attached to a scene object: the game's behaviours and the engine's
// own parts (bodies, colliders, renderers, ...).
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  const TypeInfo& type() const { return *type_; }
  EngineHost& host() const { return *host_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // True while enabled on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  // True while the object it is on is active in the hierarchy.
  bool onActiveObject() const { return objectActive_; }
  SceneOrder sceneOrder() const;  // see SceneOrder; meaningful once its object is in the scene

  // Engine-side reactions to becoming live or not live (for example a
  // collider adding its shapes to the physics world).
  virtual void onLive() {}
  virtual void onNotLive() {}

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  EngineHost* host_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool objectActive_ = false;
  bool destroyRequested_ = false;
  uint64_t addedOrder_ = 0;  // when it was attached, among every component
};

}  // namespace ps
