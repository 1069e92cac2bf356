#pragma once
// The largest single block a piece of code asks the heap for, seen through
// the sanitizer's allocation hooks. libFuzzer's own -malloc_limit_mb cannot
// tell the reader's blocks from its own copy of a large input; this only
// watches while the reader runs.
#include <sanitizer/allocator_interface.h>

#include <cstddef>

namespace ps::fuzz {

class LargestAllocation {
 public:
  // Runs `f` and returns the size of the largest block allocated meanwhile.
  template <class F>
  static std::size_t during(F&& f) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    (void)installed;
    struct Watch {
      Watch() { largest_ = 0, watching_ = true; }
      ~Watch() { watching_ = false; }
    } watch;
    f();
    return largest_;
  }

 private:
  // The targets run on one thread, and a fuzz run is not threaded.
  static void onMalloc(const volatile void*, std::size_t size) {
    if (watching_ && size > largest_) largest_ = size;
  }
  static void onFree(const volatile void*) {}

  static inline bool watching_ = false;
  static inline std::size_t largest_ = 0;
};

}  // namespace ps::fuzz
