#pragma once
// A screen's shape in pixels, named as test cases name it ("1080x2400").
#include <ostream>
#include <string>

namespace ps::testing {

struct Screen {
  int width, height;
};

inline std::string screenName(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
inline void PrintTo(const Screen& s, std::ostream* os) { *os << screenName(s); }

}  // namespace ps::testing
