#include "core/routine.h"

#include <array>
#include <cstdlib>
#include <new>

#include "core/behaviour.h"
#include "core/component.h"
#include "core/engine_host.h"

namespace ps {
namespace frame_pool {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kClasses = 32;  // pooled frames up to 2 KiB

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::array<FreeBlock*, kClasses> free{};
  std::size_t heapAllocations = 0;
};

Pool& pool() {
  static Pool p;
  return p;
}

std::size_t classOf(std::size_t bytes) { return (bytes + kBlock - 1) / kBlock - 1; }

}  // namespace

void* allocate(std::size_t bytes) {
  std::size_t c = classOf(bytes);
  Pool& p = pool();
  if (c < kClasses && p.free[c]) {
    FreeBlock* b = p.free[c];
    p.free[c] = b->next;
    return b;
  }
  ++p.heapAllocations;
  std::size_t size = c < kClasses ? (c + 1) * kBlock : bytes;
  void* mem = std::malloc(size);
  if (!mem) throw std::bad_alloc();
  return mem;
}

void release(void* block, std::size_t bytes) noexcept {
  std::size_t c = classOf(bytes);
  if (c >= kClasses) {
    std::free(block);
    return;
  }
  Pool& p = pool();
  auto* b = static_cast<FreeBlock*>(block);
  b->next = p.free[c];
  p.free[c] = b;
}

std::size_t heapAllocations() { return pool().heapAllocations; }

}  // namespace frame_pool

void RoutineScheduler::resumeDue() {
  processing_.swap(waiting_);
  for (cursor_ = 0; cursor_ < processing_.size(); ++cursor_) {
    const Entry& e = processing_[cursor_];
    if (!e.handle) continue;  // stopped while this pass was running
    bool due = e.frame < frame_ && (e.poll ? e.poll->done() : now_ >= e.until);
    if (!due) {
      waiting_.push_back(e);
      continue;
    }
    // The owner's object may have gone inactive without the scheduler being
    // told (a parent switched off); such a sequence ends here.
    auto* owner = static_cast<Component*>(Object::resolve(e.owner));
    Routine::Handle h = e.handle;
    if (!owner || !owner->onActiveObject()) {
      h.destroy();
      continue;
    }
    h.resume();
  }
  processing_.clear();
  cursor_ = 0;
}

void RoutineScheduler::stopAll(ObjectId owner) {
  for (auto& e : waiting_) {
    if (e.handle && e.owner == owner) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(waiting_, [](const Entry& e) { return !e.handle; });
  for (std::size_t i = cursor_ + 1; i < processing_.size(); ++i) {
    Entry& e = processing_[i];
    if (e.handle && e.owner == owner) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void RoutineScheduler::clear() {
  for (auto& e : waiting_)
    if (e.handle) e.handle.destroy();
  waiting_.clear();
}

std::size_t RoutineScheduler::pending() const { return waiting_.size(); }

}  // namespace ps
