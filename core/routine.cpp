#include "core/routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ps {
namespace frame_pool {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kClasses = 32;  // pooled frames up to 2 KiB

// Blocks of one size are cut from chunks, in address order, so sequences
// started one after another sit next to each other and a pass over them
// reads memory in order.
constexpr std::size_t kChunkBytes = 16 * 1024;

// The free blocks of a size are kept as a stack of their addresses rather
// than a list through the blocks: taking one then reads no block, and the
// blocks to be taken next are known in advance. A block freed long ago is
// far from the cache (sequences of many owners, freed owner by owner, leave
// the stack in an order that jumps from page to page), so the one a few
// starts ahead is asked for now.
constexpr std::size_t kFetchAhead = 8;

// Room for every block of a size ever cut, so that freeing one never
// allocates (nor checks for room). Kept to the end, like the blocks: a frame
// freed late in the program's exit still has its place.
struct FreeStack {
  void** slots = nullptr;
  std::size_t size = 0, room = 0, cut = 0;
};

struct Pool {
  std::array<FreeStack, kClasses> free{};
  std::vector<void*> chunks;  // never given back: blocks return to `free`
  std::size_t heapAllocations = 0;
};

// Ready before any code runs, so that taking a block needs no check. The
// web build's libc++ (emscripten 3.1) has no constant-initialised vector;
// there the pool is made with the other globals, before any routine starts.
#if defined(__cpp_lib_constexpr_vector)
constinit
#endif
    Pool pool;

std::size_t classOf(std::size_t bytes) { return (bytes + kBlock - 1) / kBlock - 1; }

// Only when the stack is empty: all the blocks cut so far are in use, so a
// larger room need keep nothing of the old one.
void refill(std::size_t c) {
  const std::size_t size = (c + 1) * kBlock;
  const std::size_t count = std::max<std::size_t>(1, kChunkBytes / size);
  FreeStack& free = pool.free[c];
  if (free.room < free.cut + count) {
    const std::size_t room = std::max(free.cut + count, free.room * 2);
    void** slots = new void*[room];
    ++pool.heapAllocations;
    delete[] free.slots;
    free.slots = slots;
    free.room = room;
  }
  pool.chunks.reserve(pool.chunks.size() + 1);
  auto* chunk = static_cast<std::byte*>(std::aligned_alloc(kBlock, count * size));
  if (!chunk) throw std::bad_alloc();  // the larger room does no harm
  ++pool.heapAllocations;
  pool.chunks.push_back(chunk);
  free.cut += count;
  // The lowest address on top: taken first.
  for (std::size_t i = count; i-- > 0;) free.slots[free.size++] = chunk + i * size;
}

// Kept out of line, so that taking a block from the stack stays a few
// instructions without registers to save.
[[gnu::noinline]] void* allocateAfresh(std::size_t bytes) {
  const std::size_t c = classOf(bytes);
  if (c < kClasses) {
    refill(c);
    return allocate(bytes);
  }
  ++pool.heapAllocations;
  void* mem = std::aligned_alloc(kBlock, (bytes + kBlock - 1) / kBlock * kBlock);
  if (!mem) throw std::bad_alloc();
  return mem;
}

}  // namespace

void* allocate(std::size_t bytes) {
  const std::size_t c = classOf(bytes);
  if (c < kClasses && pool.free[c].size != 0) [[likely]] {
    FreeStack& free = pool.free[c];
    void* b = free.slots[--free.size];
    if (free.size >= kFetchAhead) __builtin_prefetch(free.slots[free.size - kFetchAhead], 1);
    return b;
  }
  return allocateAfresh(bytes);
}

void release(void* block, std::size_t bytes) noexcept {
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) [[unlikely]] {
    std::free(block);
    return;
  }
  FreeStack& free = pool.free[c];
  free.slots[free.size++] = block;
}

std::size_t heapAllocations() { return pool.heapAllocations; }

}  // namespace frame_pool

RoutineEntry* RoutineScheduler::enlist(Routine::promise_type& p) {
  if (entries_.size() == entries_.capacity()) [[unlikely]]
    growEntries();
  const auto at = static_cast<uint32_t>(entries_.size());
  Entry& e = entries_.emplace_back(Entry{&p, {.until = 0.0}, Entry::kRunning, false, Entry::kNone});
  chain(p.ownerId, at);
  return &e;
}

// Out of the way of starting a sequence, which then keeps to a few
// instructions.
void RoutineScheduler::growEntries() {
  // Growing moves the entries: tell each sequence where its entry went.
  entries_.reserve(std::max<std::size_t>(64, entries_.capacity() * 2));
  for (Entry& e : entries_)
    if (e.state != Entry::kEnded) e.routine->entry = &e;
}

void RoutineScheduler::growOwners(uint32_t index) {
  owners_.resize(std::max<std::size_t>(std::size_t{index} + 1, owners_.size() * 2));
}

void RoutineScheduler::resumeDue() {
  // A sequence suspends in the frame it started in, or in the pass that
  // resumed it, which does not come back to it. So the ones waiting since
  // this frame are those started in it: the pass stops where they begin.
  // Those started during the pass come after them.
  endStopped();
  const std::size_t n = startedThisFrame_;
  const double now = now_;
  const std::size_t blocks = (n + kBlock - 1) / kBlock;
  if (blockDue_.size() < blocks) blockDue_.resize(blocks, -Entry::kNever);
  ++walking_;
  for (std::size_t b = 0, begin = 0; begin < n; ++b, begin += kBlock) {
    const std::size_t end = std::min(n, begin + kBlock);
    // A block none of whose sequences can be due yet is passed over whole:
    // many long waits then cost a frame almost nothing. A block that has
    // gained sequences since it was last looked at is looked at again.
    if (end <= summarised_ && now < blockDue_[b]) continue;
    double earliest = Entry::kNever;
    bool resumed = false;
    for (std::size_t i = begin; i < end; ++i) {
      Entry& e = entries_[i];
      // A frame wait is always over: the pass is in a later frame than the
      // one it waited in.
      if (e.state != Entry::kNextFrame) {
        if (e.state == Entry::kTime) {
          if (now < e.what.until) {
            earliest = std::min(earliest, e.what.until);
            continue;
          }
        } else if (e.state == Entry::kPoll) {
          earliest = -Entry::kNever;
          if (!e.what.poll->done()) continue;
        } else {
          continue;  // a hole
        }
      }
      resumed = true;
      // No owner check here: the engine stops an owner's sequences the moment
      // its object goes inactive or is destroyed (stopAll). The entry keeps
      // its old wait while the sequence runs; `resuming_` marks it running.
      resuming_ = e.routine;
      Routine::Handle::from_promise(*e.routine).resume();
      resuming_ = nullptr;
    }
    // What a resumed sequence waits for now is not known here: look again.
    blockDue_[b] = resumed ? -Entry::kNever : earliest;
  }
  summarised_ = n;
  if (--walking_ == 0) closeHoles();
}

void RoutineScheduler::compact() {
  // The chains and the summaries of blocks are made anew as entries move.
  ++epoch_;
  summarised_ = 0;
  if (holes_ == entries_.size()) {
    // All have ended, as often when there are few.
    entries_.clear();
    startedThisFrame_ = holes_ = 0;
    return;
  }
  std::size_t out = 0, startedThisFrame = 0;
  constexpr std::size_t kAhead = 16;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Each kept entry writes into its sequence's frame, and frames of a long
    // list are far from the cache: ask for them some entries early. A hole's
    // frame is gone; asking for memory never faults, so that is harmless.
    if (i + kAhead < n) __builtin_prefetch(entries_[i + kAhead].routine, 1);
    if (entries_[i].state == Entry::kEnded) continue;
    if (i < startedThisFrame_) ++startedThisFrame;
    Entry& e = entries_[out];
    e = entries_[i];
    e.nextOfOwner = Entry::kNone;
    e.routine->entry = &e;
    chain(e.routine->ownerId, static_cast<uint32_t>(out++));
  }
  entries_.resize(out);
  startedThisFrame_ = startedThisFrame;
  holes_ = 0;
}

void RoutineScheduler::stopAll(ObjectId owner) {
  const OwnerChain* c = chainOf(owner);
  if (!c) return;
  ++walking_;
  bool runningLeft = false;
  // Ending a sequence may start others of the same owner (a local's
  // destructor); they join the chain's end and are met too. So the walk
  // reads each next link after the end, from the list as it is then.
  for (uint32_t i = c->head; i != Entry::kNone; i = entries_[i].nextOfOwner) {
    Entry& e = entries_[i];
    if (e.state == Entry::kEnded) continue;
    if (e.state != Entry::kRunning && e.routine != resuming_) {
      Routine::Handle::from_promise(*e.routine).destroy();
    } else {
      // A frame still in use cannot be freed: it ends once it waits.
      runningLeft = true;
      if (!e.stopped) {
        e.stopped = true;
        ++stoppedWhileRunning_;
      }
    }
  }
  --walking_;
  // Nothing of the owner left: its next sequence starts a chain of its own
  // rather than one through holes.
  if (OwnerChain* left = chainOf(owner); left && !runningLeft) left->key = 0;
  if (walking_ == 0) closeHoles();
}

// A sequence that was running when it was stopped has reached a wait by the
// time the next pass begins (or ended on its own). Rare: a look at every
// entry is fine, and keeps the pass itself from testing the mark.
void RoutineScheduler::endStopped() {
  if (stoppedWhileRunning_ == 0) return;
  ++walking_;
  for (std::size_t i = 0; stoppedWhileRunning_ > 0 && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped && e.state <= Entry::kPoll) Routine::Handle::from_promise(*e.routine).destroy();
  }
  --walking_;
}

void RoutineScheduler::clear() {
  // Ending a sequence writes its hole; the entries stay put until the end.
  ++walking_;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].state != Entry::kEnded) Routine::Handle::from_promise(*entries_[i].routine).destroy();
  --walking_;
  entries_.clear();
  ++epoch_;
  stoppedWhileRunning_ = 0;
  holes_ = 0;
  startedThisFrame_ = 0;
  summarised_ = 0;
}

}  // namespace ps
