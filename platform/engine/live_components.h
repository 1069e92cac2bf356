#pragma once
#include <cstddef>
#include <cstdint>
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
  // Whether any live component's type has one of these hooks: a system that
  // serves a rare hook skips its frame's work when nobody listens.
  bool anyWithHook(uint32_t hooks) const;

 private:
  struct List {
    std::vector<Entry> entries;  // sorted by `at`, holes included
    std::size_t holes = 0;
    void closeHoles();
  };
  // Called each frame by the systems of rare hooks: kept as the lists change
  // rather than found by a walk over every list.
  void counted(const TypeInfo& type, int by);

  mutable std::unordered_map<const TypeInfo*, List> lists_;
  std::size_t liveWithHook_[32] = {};  // live components whose type has hook bit i
};

// The live components of type T as a range of T*, in scene order. Written
// out rather than a views::transform: clang 14 cannot compile that one over
// the standard library that Debian ships with it.
template <class T>
class LiveRange {
 public:
  using Entries = std::vector<LiveComponents::Entry>;
  class iterator {
   public:
    explicit iterator(Entries::const_iterator at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(at_->component); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }

   private:
    Entries::const_iterator at_;
  };
  explicit LiveRange(const Entries& entries) : entries_(entries) {}
  iterator begin() const { return iterator(entries_.begin()); }
  iterator end() const { return iterator(entries_.end()); }
  std::size_t size() const { return entries_.size(); }

 private:
  const Entries& entries_;
};

template <class T>
LiveRange<T> liveAs(const std::vector<LiveComponents::Entry>& entries) {
  return LiveRange<T>(entries);
}

}  // namespace ps
