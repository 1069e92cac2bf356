#pragma once
#include <cstddef>
#include <vector>

#include "core/behaviour.h"

namespace ps {

// The behaviours that override one per-frame hook, in the order they were
// added. Beside each member the list keeps whether it is due for the hook
// (enabled, started, on an active object, and for Update not resting), so a
// walk reads one contiguous array and touches only the behaviours it calls.
// Removal leaves a hole that compact() closes between frames, so a hook may
// destroy behaviours while the list is being walked.
class HookList {
 public:
  explicit HookList(int Behaviour::*slot) : slot_(slot) {}

  void add(Behaviour& b, bool wanted) {
    b.*slot_ = static_cast<int>(members_.size());
    members_.push_back(&b);
    due_.push_back(nullptr);
    refresh(b, wanted);
  }
  void remove(Behaviour& b) {
    int& slot = b.*slot_;
    if (slot < 0) return;
    members_[static_cast<std::size_t>(slot)] = nullptr;
    due_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    holes_ = true;
  }
  // To be called whenever a member's live or started flag changes, or
  // whether it wants the hook at all.
  void refresh(Behaviour& b, bool wanted) {
    const int slot = b.*slot_;
    if (slot >= 0) due_[static_cast<std::size_t>(slot)] = wanted && b.live_ && b.started_ ? &b : nullptr;
  }
  // Calls hook(b) for every member that is due. A member that becomes due or
  // stops being due during the walk is seen as it is when the walk reaches
  // it; behaviours added during the walk wait for the next one.
  template <class Hook>
  void run(Hook&& hook) {
    const std::size_t n = due_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Behaviour* b = due_[i]) hook(*b);
  }
  void compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      Behaviour* b = members_[i];
      if (!b) continue;
      b->*slot_ = static_cast<int>(out);
      due_[out] = due_[i];
      members_[out++] = b;
    }
    members_.resize(out);
    due_.resize(out);
    holes_ = false;
  }
  std::size_t size() const { return members_.size(); }

 private:
  int Behaviour::*slot_;
  std::vector<Behaviour*> members_;
  std::vector<Behaviour*> due_;  // the member, or null while it is not due
  bool holes_ = false;
};

}  // namespace ps
