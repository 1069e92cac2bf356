#pragma once
#include <cstddef>
#include <vector>

namespace ps {

// The behaviours that override one per-frame hook, in the order they were
// added. Beside each member the list keeps whether it is due for the hook
// (enabled, started, on an active object, and for Update not resting), so a
// walk reads one contiguous array and touches only the behaviours it calls.
// Removal leaves a hole that compact() closes between frames, so a hook may
// destroy behaviours while the list is being walked.
// A member keeps its own place in the list in the `slot` it names, and says
// whether it is live and started through isActiveAndEnabled() and
// hasStarted().
template <class Member>
class HookList {
 public:
  explicit HookList(int Member::*slot) : slot_(slot) {}

  void add(Member& b, bool wanted) {
    b.*slot_ = static_cast<int>(members_.size());
    members_.push_back(&b);
    due_.push_back(nullptr);
    refresh(b, wanted);
  }
  void remove(Member& b) {
    int& slot = b.*slot_;
    if (slot < 0) return;
    members_[static_cast<std::size_t>(slot)] = nullptr;
    due_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    holes_ = true;
  }
  // To be called whenever a member's live or started flag changes, or
  // whether it wants the hook at all.
  void refresh(Member& b, bool wanted) {
    const int slot = b.*slot_;
    if (slot >= 0) due_[static_cast<std::size_t>(slot)] = wanted && b.isActiveAndEnabled() && b.hasStarted() ? &b : nullptr;
  }
  // Calls hook(b) for every member that is due. A member that becomes due or
  // stops being due during the walk is seen as it is when the walk reaches
  // it; behaviours added during the walk wait for the next one.
  template <class Hook>
  void run(Hook&& hook) {
    const std::size_t n = due_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Member* b = due_[i]) hook(*b);
  }
  void compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      Member* b = members_[i];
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
  int Member::*slot_;
  std::vector<Member*> members_;
  std::vector<Member*> due_;  // the member, or null while it is not due
  bool holes_ = false;
};

}  // namespace ps
