#include "core/object.h"

namespace ps {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// All live objects of the process. Engine objects only live on the main thread.
struct Slots {
  std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
  std::vector<uint32_t> free;
};

Slots& slots() {
  static Slots s;
  return s;
}

}  // namespace

Object::Object() {
  Slots& s = slots();
  uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back({});
  }
  s.slots[index].object = this;
  id_ = {index, s.slots[index].generation};
}

Object::~Object() {
  Slots& s = slots();
  Slot& slot = s.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  s.free.push_back(id_.index);
}

Object* Object::resolve(ObjectId id) {
  if (id.generation == 0) return nullptr;
  const Slots& s = slots();
  if (id.index >= s.slots.size()) return nullptr;
  const Slot& slot = s.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace ps
