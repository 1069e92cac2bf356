#pragma once
#include <cstddef>
#include <vector>

#include "core/behaviour.h"

namespace ps {

// The behaviours that override one per-frame hook, in the order they were
// added. Removal leaves a hole that compact() closes between frames, so a hook
// may destroy behaviours while the list is being walked.
class HookList {
 public:
  explicit HookList(int Behaviour::*slot) : slot_(slot) {}

  void add(Behaviour& b) {
    b.*slot_ = static_cast<int>(items_.size());
    items_.push_back(&b);
  }
  void remove(Behaviour& b) {
    int& slot = b.*slot_;
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    holes_ = true;
  }
  // Calls hook(b) for every behaviour that is enabled, started and on an
  // active object. Behaviours added during the walk wait for the next one.
  template <class Hook>
  void run(Hook&& hook) {
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = items_[i];
      if (b && b->live_ && b->started_) hook(*b);
    }
  }
  void compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (Behaviour* b : items_) {
      if (!b) continue;
      b->*slot_ = static_cast<int>(out);
      items_[out++] = b;
    }
    items_.resize(out);
    holes_ = false;
  }
  std::size_t size() const { return items_.size(); }

 private:
  int Behaviour::*slot_;
  std::vector<Behaviour*> items_;
  bool holes_ = false;
};

}  // namespace ps
