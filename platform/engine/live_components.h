#pragma once
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"

namespace ps {

struct TypeInfo;

// The live components of each type (enabled, on an object active in the
// scene), kept as they go live and not live, so that what walks one kind
// every frame (drawing, the canvases) visits only those instead of asking
// every object what it holds.
//
// Each list is in scene order (see Component::sceneOrder): an object switched
// off and on again, or a component added to an old object, takes its place
// among the others by when its object joined the scene, not by when it went
// live.
class LiveComponents {
 public:
  struct Entry {
    SceneOrder at;
    Component* component;  // null: went not live; the hole closes at the next look
  };

  // To be called after a component's live flag changed.
  void changed(Component& c);

  // The live components of exactly that type (not of types derived from it).
  // Valid until the next change.
  const std::vector<Entry>& of(const TypeInfo& type) const;

 private:
  struct List {
    std::vector<Entry> entries;  // sorted by `at`, holes included
    std::size_t holes = 0;
    void closeHoles();
  };
  mutable std::unordered_map<const TypeInfo*, List> lists_;
};

// The live components of type T as a range of T*, in scene order.
template <class T>
auto liveAs(const std::vector<LiveComponents::Entry>& entries) {
  return entries | std::views::transform([](const LiveComponents::Entry& e) { return static_cast<T*>(e.component); });
}

}  // namespace ps
