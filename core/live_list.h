#pragma once
#include <cstddef>
#include <vector>

namespace ps {

// The members of one kind that are live, in the order they went live: for
// the physics worlds, the order their passes take them in, which decides the
// order of what the physics library is told and so how a scene plays. A member keeps its place
// in the `slot` it names, so leaving is one write: the hole it leaves is
// closed up, keeping the order, by close(). A scene's worth of components
// leaving one after another then costs one pass, not one pass each.
template <class Member>
class LiveList {
 public:
  explicit LiveList(int Member::*slot) : slot_(slot) {}

  void add(Member& m) {
    m.*slot_ = static_cast<int>(members_.size());
    members_.push_back(&m);
  }
  void remove(Member& m) {
    int& slot = m.*slot_;
    if (slot < 0) return;
    members_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  void close() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Member* m : members_) {
      if (!m) continue;
      m->*slot_ = static_cast<int>(out);
      members_[out++] = m;
    }
    members_.resize(out);
    holes_ = 0;
  }
  bool empty() const { return members_.size() == holes_; }
  std::size_t size() const { return members_.size(); }
  Member* operator[](std::size_t i) const { return members_[i]; }

  // In order; a member that left since the last close() reads as null.
  const std::vector<Member*>& members() const { return members_; }
  typename std::vector<Member*>::const_iterator begin() const { return members_.begin(); }
  typename std::vector<Member*>::const_iterator end() const { return members_.end(); }

 private:
  int Member::*slot_;
  std::vector<Member*> members_;
  std::size_t holes_ = 0;
};

}  // namespace ps
