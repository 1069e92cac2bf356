#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace ps {

// What game code keeps for as long as its runtime lives, one of each type:
// state that outlives scene loads (the box-throw mode's manager, the instance
// a behaviour publishes for others to find). Each runtime has its own, so two
// runtimes in one process (a test beside another, a solver's next run made
// before the last one goes) never see each other's.
//
// A T is value-initialised on first use and destroyed with the runtime, after
// the runtime's last object, the last made first. The key is the type, so a
// user gives its state a type of its own (a struct in an unnamed namespace
// serves) rather than sharing a common one such as `bool`.
class RuntimeOwned {
 public:
  RuntimeOwned() = default;
  RuntimeOwned(const RuntimeOwned&) = delete;
  RuntimeOwned& operator=(const RuntimeOwned&) = delete;
  ~RuntimeOwned() {
    while (!entries_.empty()) entries_.pop_back();
  }

  template <class T>
  T& get() {
    const void* key = &kKey<T>;
    for (const Entry& e : entries_)
      if (e.first == key) return static_cast<Slot<T>&>(*e.second).value;
    auto slot = std::make_unique<Slot<T>>();
    T& value = slot->value;
    entries_.emplace_back(key, std::move(slot));
    return value;
  }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Slot : Base {
    T value{};
  };
  // One address per type: the type's identity without run-time type information.
  template <class T>
  static inline char kKey = 0;
  using Entry = std::pair<const void*, std::unique_ptr<Base>>;
  std::vector<Entry> entries_;  // few: a linear look-up beats hashing
};

}  // namespace ps
