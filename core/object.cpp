/*
 * Construction takes a slot in the shared table, the most recently freed first, and destruction
 * empties it for reuse.
 */
#include "core/object.h"

namespace ps {

Object::Table Object::table_;

Object::Object() {
  uint32_t index;
  if (!table_.free.empty()) {
    index = table_.free.back();
    table_.free.pop_back();
  } else {
    index = static_cast<uint32_t>(table_.slots.size());
    table_.slots.push_back({nullptr, 1});
  }
  table_.slots[index].object = this;
  id_ = {index, table_.slots[index].generation};
}

Object::~Object() {
  Slot& slot = table_.slots[id_.index];
  slot.object = nullptr;
  // Outdated ids must stop matching before the slot is taken again.
  ++slot.generation;
  table_.free.push_back(id_.index);
}

}  // namespace ps
