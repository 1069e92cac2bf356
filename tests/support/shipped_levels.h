#pragma once
// The pin levels the slow tests play, by name: all 250, or under the
// sanitizers, where a play is many times slower, the hand-made levels and
// every tenth of the rest.
#include <string>
#include <vector>

namespace ps::testing {

inline std::vector<std::string> shippedLevelsToPlay() {
  std::vector<std::string> out;
  for (int n = 1; n <= 250; ++n)
#ifdef PINSLING_SANITIZED
    if (n <= 12 || n % 10 == 0)
#endif
      out.push_back(std::to_string(n));
  return out;
}

}  // namespace ps::testing
