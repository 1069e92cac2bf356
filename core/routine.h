#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "core/engine_host.h"
#include "core/object.h"

namespace ps {

class Behaviour;
class RoutineScheduler;
class Pollable;

// Coroutine frames come from a small pool of fixed-size blocks, so starting
// and finishing sequences in steady play does not touch the heap.
namespace frame_pool {
void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;
std::size_t heapAllocations();  // blocks ever taken from the heap
}  // namespace frame_pool

// A timed sequence: a member coroutine of a behaviour. It runs at once, inside
// the call that starts it, up to its first wait; the engine resumes it at a
// frame boundary, and it ends early when its owner is destroyed or the owner's
// object is deactivated.
class Routine {
 public:
  struct promise_type {
    template <class Self, class... Args>
    explicit promise_type(Self& self, const Args&...) : ownerId(self.id()), scheduler(&self.host().routines()) {}

    Routine get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    static void* operator new(std::size_t bytes) { return frame_pool::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { frame_pool::release(p, bytes); }

    ObjectId ownerId;
    RoutineScheduler* scheduler;  // kept here so that a wait costs no look-up
    // The current wait, kept in the frame itself so that the scheduler's
    // lists hold only pointers.
    // Small on purpose: with these the promise and the coroutine's own state
    // fit the frame's first cache line.
    double until = 0;
    const Pollable* poll = nullptr;
    uint32_t frame = 0;  // the frame it suspended in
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

// Suspended sequences, each waiting for a time, the next frame or a pollable.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { clear(); }

  // The clock that waits are measured against; set by the engine each frame.
  void setNow(double time, long frame) { now_ = time, frame_ = frame; }

  void waitSeconds(Routine::Handle h, double seconds);
  void waitFrame(Routine::Handle h);
  void waitFor(Routine::Handle h, const Pollable& what);

  // Resumes every sequence whose wait is over. A sequence never resumes in
  // the frame in which it suspended.
  void resumeDue();
  void stopAll(ObjectId owner);
  void clear();
  std::size_t pending() const;

 private:
  using Waiting = Routine::promise_type*;  // null: stopped during a pass
  void add(Routine::Handle h, double until, const Pollable* poll);

  double now_ = 0;
  long frame_ = 0;
  std::vector<Waiting> waiting_;
  std::vector<Waiting> processing_;
};

inline void WaitForSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitSeconds(h, seconds); }
inline void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitFrame(h); }
inline void WaitUntilDone::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitFor(h, what); }

inline void RoutineScheduler::waitSeconds(Routine::Handle h, double seconds) { add(h, now_ + seconds, nullptr); }
inline void RoutineScheduler::waitFrame(Routine::Handle h) { add(h, 0.0, nullptr); }
inline void RoutineScheduler::waitFor(Routine::Handle h, const Pollable& what) { add(h, 0.0, &what); }
inline void RoutineScheduler::add(Routine::Handle h, double until, const Pollable* poll) {
  Routine::promise_type& p = h.promise();
  p.until = until;
  p.frame = static_cast<uint32_t>(frame_);
  p.poll = poll;
  waiting_.push_back(&p);
}

}  // namespace ps
