/*
 * Copies an object and everything under it into a Staged that the caller receives. cloneTree works
 * in two passes: copyObjects builds the whole tree with its components and records each original
 * beside its copy, then the field values go across with that record at hand.
 */
#include <vector>

#include "platform/engine/load_context.h"
#include "platform/engine/scene_loader.h"

namespace ps {
namespace {

void copyObjects(Runtime& runtime, const GameObject& from, GameObject* parent, Runtime::Staged& staged,
                 CloneContext& map, std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& to = runtime.makeObject(staged, from.name());
  map.map(&from, &to);
  to.setTag(from.tag());
  to.setLayer(from.layer());
  if (!from.activeSelf()) to.SetActive(false);
  if (parent) to.setParent(parent, false);
  to.transform().setLocalPosition(from.transform().localPosition());
  to.transform().setLocalRotation(from.transform().localRotation());
  to.transform().setLocalScale(from.transform().localScale());
  for (const auto& c : from.components()) {
    const auto& type = static_cast<const ComponentType&>(c->type());
    std::unique_ptr<Component> copy = type.make();
    // Kept because attach() takes the owning pointer, while the map and the second pass still need
    // the component.
    Component* raw = copy.get();
    runtime.attach(to, std::move(copy), type);
    if (!c->enabled()) raw->setEnabled(false);
    map.map(c.get(), raw);
    pairs.emplace_back(c.get(), raw);
  }
  // Depth first, with the new object as parent: a parent is made before its children, and siblings
  // in their original order.
  for (const GameObject* child : from.children()) copyObjects(runtime, *child, &to, staged, map, pairs);
}

}  // namespace

// The root copy gets no parent, even when the original has one.
Runtime::Staged cloneTree(Runtime& runtime, const GameObject& original) {
  Runtime::Staged staged;
  CloneContext map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  copyObjects(runtime, original, nullptr, staged, map, pairs);
  // Fields last, once every copy exists for references to point at.
  for (auto [from, to] : pairs)
    for (const auto& f : static_cast<const ComponentType&>(from->type()).fields) f.copy(*from, *to, map);
  return staged;
}

}  // namespace ps
