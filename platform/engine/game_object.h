#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_names.h"

namespace ps {

class Runtime;

// Position, rotation and scale of a scene object relative to its parent, and
// the world values derived from them.
class Transform {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p, touch(); }
  void setLocalRotation(Quat q) { localRotation_ = q, touch(); }
  void setLocalScale(Vec3 s) { localScale_ = s, touch(); }

  Vec3 position() const { return world().position; }
  Quat rotation() const { return world().rotation; }
  Vec3 lossyScale() const { return world().scale; }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  // Rotation about the viewing axis, in degrees, as the 2D game uses it.
  float angle() const { return rotation().zDegrees(); }
  void setAngle(float degrees) { setRotation(Quat::aroundZ(degrees)); }
  Vec3 eulerAngles() const { return rotation().eulerDegrees(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::fromEulerDegrees(e)); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Grows whenever this transform or one of its ancestors is changed, so a
  // physics body can tell that code moved its object.
  uint64_t poseVersion() const {
    uint64_t v = version_;
    for (const Transform* t = up_; t; t = t->up_) v += t->version_;
    return v;
  }

 private:
  friend class GameObject;
  friend class Runtime;  // unlinks a destroyed object from its parent
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };
  // The world pose, worked out again only when this transform or an
  // ancestor changed since it was last asked for.
  const Pose& world() const {
    const uint64_t newest = newestVersion();
    return newest == worldVersion_ ? world_ : worldAfresh(newest);
  }
  const Pose& worldAfresh(uint64_t newest) const;
  // Every change takes a version greater than any before, anywhere; so the
  // largest version along the chain to the root changes with any change that
  // moves this transform, a change of parent included.
  uint64_t newestVersion() const {
    uint64_t newest = version_;
    for (const Transform* t = up_; t; t = t->up_) newest = newest > t->version_ ? newest : t->version_;
    return newest;
  }
  void touch() { version_ = ++versions_; }
  inline static uint64_t versions_ = 0;
  GameObject* owner_ = nullptr;
  const Transform* up_ = nullptr;  // the parent's, kept with the object's parent
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;             // 0: never changed, so the pose is the default
  mutable uint64_t worldVersion_ = 0;  // the newest version world_ was worked out at
  mutable Pose world_;
};

class GameObject : public Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  Runtime& runtime() const { return *runtime_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t), ++arrangements_; }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool keepWorldPosition = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  void detachChildren();
  GameObject* findChild(std::string_view path) const;  // "A/B" below this object
  std::string path() const;                            // "Root/A/B", for messages

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first
  template <class T>
  T* GetComponentInParent() const;  // this object first
  // The first component whose type the scene data names `typeName`, or null.
  Component* componentNamed(std::string_view typeName) const;

  // Calls the named method on every behaviour of this object that has it.
  bool SendMessage(std::string_view method, const std::string& arg = {});

  bool persistent() const { return persistent_; }
  bool isTemplate() const { return template_; }
  // Set once the runtime takes it apart (its children gone first): its
  // components are going for good.
  bool destroying() const { return destroyRequested_; }

  // Grows whenever a component is added to or removed from any object, so
  // what is worked out from objects' components can be kept until then.
  static uint64_t compositionVersion() { return compositions_; }
  // Grows with that, and whenever an object goes, turns active or inactive
  // in the hierarchy, or changes its tag: what is looked up by tag among the
  // active objects can be kept until then.
  static uint64_t arrangementVersion() { return arrangements_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;  // reads its owner's place in the scene
  Component* addComponent(std::unique_ptr<Component> c, const TypeInfo& type);
  void updateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

  inline static uint64_t compositions_ = 0;
  inline static uint64_t arrangements_ = 0;
  Runtime* runtime_;
  Transform transform_;
  std::string name_;
  std::string tag_ = kUntaggedTag;
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;
  bool template_ = false;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  uint64_t sceneOrder_ = 0;  // when it joined the scene, among every object
  std::size_t sceneSlot_ = ~std::size_t{0};  // its place in the runtime's list of scene objects
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ps

#include "platform/engine/game_object_inl.h"
