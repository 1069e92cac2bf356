#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's libc++ (emscripten 3.1) has coroutines in
// std::experimental only; the compiler takes either.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <vector>

#include "core/object.h"

namespace ps {

class RoutineScheduler;
class Pollable;
struct RoutineEntry;

// Coroutine frames come from a small pool of fixed-size blocks, so starting
// and finishing sequences in steady play does not touch the heap.
namespace frame_pool {
void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;
std::size_t heapAllocations();  // chunks and large frames ever taken from the heap
}  // namespace frame_pool

// A timed sequence: a member coroutine of a behaviour, or of any owner whose
// host().routines() is the scheduler that runs it. It runs at once, inside
// the call that starts it, up to its first wait; the engine resumes it at a
// frame boundary, and it ends early when its owner is destroyed or the owner's
// object is deactivated.
class Routine {
 public:
  struct promise_type {
    template <class Self, class... Args>
    explicit promise_type(Self& self, const Args&...);
    ~promise_type();

    Routine get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    static void* operator new(std::size_t bytes) { return frame_pool::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { frame_pool::release(p, bytes); }

    // Only what a wait needs to reach its entry in the scheduler's list, and
    // what stopping by owner needs. The wait itself is kept in the list, so
    // that a small sequence's frame fits in one cache line and checking
    // whether a wait is over touches no frame.
    ObjectId ownerId;
    RoutineScheduler* scheduler;
    RoutineEntry* entry;  // kept up to date by the scheduler
  };
  using Handle = std::coroutine_handle<promise_type>;
};

// Something a sequence can wait for, such as a web request.
class Pollable {
 public:
  virtual ~Pollable() = default;
  virtual bool done() const = 0;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntilDone {
  const Pollable& what;
  bool await_ready() const noexcept { return what.done(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// A live sequence as its scheduler keeps it: running, or waiting for a time,
// the next frame or a pollable.
struct RoutineEntry {
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  enum State : uint8_t {
    kNextFrame = 0,  // waits for the next frame, the commonest wait
    kTime = 1,       // waits until `until`
    kPoll = 2,       // waits until `poll` is done
    kRunning = 3,    // started and not yet waiting (one resumed by the pass keeps its last wait)
    kEnded = 4,      // a hole left by a sequence that ended
  };
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  Routine::promise_type* routine;
  union {
    double until;
    const Pollable* poll;
  } what;
  uint8_t state;
  bool stopped;  // stopped while it ran: ends at its next wait, before the next pass
  // The owner's next sequence (an index into the list), in the order they
  // started; it fits in what would be padding, so an entry stays 24 bytes.
  uint32_t nextOfOwner;

  void wait(State how, decltype(what) w) {
    what = w;
    state = how;
  }
};

// Every live sequence, in the order they started. A sequence has one entry
// from its start to its end, so waiting again after it resumed writes only
// its own entry and a steady frame moves nothing. Each owner's entries are
// chained in the same order, so stopping one owner's sequences walks only
// those, however many others are live.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { clear(); }

  // The clock that waits are measured against; set by the engine each frame.
  void setNow(double time, long frame) {
    if (frame != frame_) startedThisFrame_ = entries_.size();
    now_ = time, frame_ = frame;
  }
  double now() const { return now_; }

  // Resumes every sequence whose wait is over, in the order they started. A
  // sequence never resumes in the frame in which it suspended.
  void resumeDue();
  // Ends an owner's sequences, in the order they started. One that is
  // running now (the caller itself, say) ends at its next wait.
  void stopAll(ObjectId owner);
  void clear();
  std::size_t pending() const { return entries_.size() - holes_; }

 private:
  friend struct Routine::promise_type;
  using Entry = RoutineEntry;
  RoutineEntry* enlist(Routine::promise_type& p);
  void ended(Entry& e) {
    stoppedWhileRunning_ -= e.stopped;
    e.state = Entry::kEnded;
    ++holes_;
  }
  void endStopped();
  // A hole costs a pass one look, so holes may wait until they are a quarter
  // of the list: closing them then moves each entry for every few that
  // ended, however long the list.
  void closeHoles() {
    if (holes_ != 0 && holes_ * 4 >= entries_.size()) compact();
  }
  void compact();

  // Where an owner's chain of entries begins and ends, by the owner's slot
  // index. A chain holds for the owner of its generation and only until the
  // entries move: its key is the owner's generation with the epoch of the
  // entries' places (zero: no chain), so one comparison tells.
  struct OwnerChain {
    uint64_t key = 0;
    uint32_t head = Entry::kNone;
    uint32_t tail = Entry::kNone;
  };
  uint64_t keyOf(ObjectId owner) const { return uint64_t{epoch_} << 32 | owner.generation; }
  OwnerChain* chainOf(ObjectId owner) {
    if (owner.index >= owners_.size()) return nullptr;
    OwnerChain& c = owners_[owner.index];
    return c.key == keyOf(owner) ? &c : nullptr;
  }
  // Adds entry `at`, the owner's latest, to the end of its chain.
  void chain(ObjectId owner, uint32_t at) {
    if (owner.index >= owners_.size()) [[unlikely]]
      growOwners(owner.index);
    OwnerChain& c = owners_[owner.index];
    const uint64_t key = keyOf(owner);
    if (c.key == key) [[likely]] {
      entries_[c.tail].nextOfOwner = at;
      c.tail = at;
      return;
    }
    // A sequence that outlived an owner gone before this one took the slot:
    // nothing can ask to stop it by its owner any more.
    if (c.key >> 32 == epoch_ && owner.generation < static_cast<uint32_t>(c.key)) return;
    c = {key, at, at};
  }
  void growEntries();
  void growOwners(uint32_t index);

  double now_ = 0;
  long frame_ = 0;
  std::vector<Entry> entries_;
  std::vector<OwnerChain> owners_;
  uint32_t epoch_ = 1;  // moves on whenever entries move, which unlinks every chain
  // Where the sequences started in this frame begin: always at the end, as
  // closing holes keeps the order.
  std::size_t startedThisFrame_ = 0;
  // For each block of kBlock entries, the earliest time from which one of
  // its first summarised_ entries may be due (minus infinity: look at each).
  // Ending or stopping sequences can only make it later, so it stays true
  // until entries move.
  static constexpr std::size_t kBlock = 64;
  std::vector<double> blockDue_;
  std::size_t summarised_ = 0;
  std::size_t holes_ = 0;
  // A pass or a stop is walking the entries (a stop may run inside a pass,
  // or inside a sequence's end): they must stay in place.
  int walking_ = 0;
  Routine::promise_type* resuming_ = nullptr;  // the sequence the pass is running now
  // Sequences stopped while they ran (entries marked `stopped`) that have
  // not ended yet.
  std::size_t stoppedWhileRunning_ = 0;
};

template <class Self, class... Args>
Routine::promise_type::promise_type(Self& self, const Args&...)
    : ownerId(self.id()), scheduler(&self.host().routines()), entry(scheduler->enlist(*this)) {}

inline Routine::promise_type::~promise_type() { scheduler->ended(*entry); }

inline void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  p.entry->wait(RoutineEntry::kTime, {.until = p.scheduler->now() + seconds});
}
inline void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().entry->wait(RoutineEntry::kNextFrame, {.until = 0.0});
}
inline void WaitUntilDone::await_suspend(Routine::Handle h) const {
  h.promise().entry->wait(RoutineEntry::kPoll, {.poll = &what});
}

}  // namespace ps
