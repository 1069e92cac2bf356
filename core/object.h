#pragma once
#include <cstdint>
#include <vector>

namespace ps {

// Identity of an engine object: a slot index plus the generation that slot had
// when the object took it. A destroyed object's slot gets a new generation, so
// an old id then resolves to nothing instead of to a dangling pointer.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId id() const { return id_; }

  // The live object with this id, or null.
  static Object* resolve(ObjectId id) {
    if (id.index >= table_.slots.size()) return nullptr;
    const Slot& slot = table_.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object;
    uint32_t generation;
  };
  // All live objects of the process; engine objects only live on the main
  // thread. Slot 0 is never handed out, so a zero id resolves to nothing.
  struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    Table() : slots{Slot{nullptr, 1}} {}
  };
  static Table table_;
  ObjectId id_;
};

// A weak, generation-checked reference to an engine object. Reads as null once
// the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}  // NOLINT
  T* get() const { return static_cast<T*>(Object::resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  static Ref fromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  ObjectId id_;
};

}  // namespace ps
