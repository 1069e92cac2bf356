#pragma once
// How a target reports input that broke a promise of the code under test
// without crashing it: a line on stderr and an abort, which libFuzzer counts
// as a crash and saves the input for.
//
// Exceptions of a type the reader does not promise are left uncaught on
// purpose: with no handler anywhere, the runtime terminates at the throw, so
// the report's stack shows where it was thrown.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ps::fuzz {

[[noreturn]] inline void fault(std::string_view what, std::string_view detail = {}) {
  // A message may be as large as the input; the start is enough to recognise it.
  constexpr std::size_t kShown = 400;
  std::fprintf(stderr, "FUZZ FAULT: %.*s", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::size_t shown = detail.size() < kShown ? detail.size() : kShown;
    std::fprintf(stderr, ": %.*s", static_cast<int>(shown), detail.data());
    if (shown < detail.size()) std::fprintf(stderr, "... (%zu bytes in all)", detail.size());
  }
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace ps::fuzz
