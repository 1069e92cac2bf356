#include "core/routine.h"

#include <array>
#include <cstdlib>
#include <new>

#include "core/behaviour.h"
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
  // Blocks start on a cache line, so a small frame sits in one.
  std::size_t size = c < kClasses ? (c + 1) * kBlock : (bytes + kBlock - 1) / kBlock * kBlock;
  void* mem = std::aligned_alloc(kBlock, size);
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
  const std::size_t n = processing_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Waiting p = processing_[i];
    if (!p) continue;  // stopped while this pass was running
    processing_[i] = nullptr;
    // Frames only go forward, so "not the frame it suspended in" is "later".
    bool due = p->frame != static_cast<uint32_t>(frame_) && (p->poll ? p->poll->done() : now_ >= p->until);
    if (!due) {
      waiting_.push_back(p);
      continue;
    }
    // No owner check here: the engine stops an owner's sequences the moment
    // its object goes inactive or is destroyed (stopAll).
    Routine::Handle::from_promise(*p).resume();
  }
  processing_.clear();
}

void RoutineScheduler::stopAll(ObjectId owner) {
  // Entries of a pass in progress that are still to come sit in processing_.
  for (auto* list : {&waiting_, &processing_})
    for (Waiting& p : *list)
      if (p && p->ownerId == owner) {
        Routine::Handle::from_promise(*p).destroy();
        p = nullptr;
      }
  std::erase(waiting_, nullptr);
}

void RoutineScheduler::clear() {
  for (auto* list : {&waiting_, &processing_})
    for (Waiting p : *list)
      if (p) Routine::Handle::from_promise(*p).destroy();
  waiting_.clear();
  processing_.clear();
}

std::size_t RoutineScheduler::pending() const { return waiting_.size(); }

}  // namespace ps
