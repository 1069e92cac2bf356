/*
 * Formats with to_chars, which ignores the locale and writes no terminator, so the string is cut
 * at the returned end pointer.
 */
#include "boxmode/decimal_text.h"

#include <charconv>

namespace ps::boxmode {

std::string decimalText(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string decimalText(Vec3 v) {
  return "(" + decimalText(v.x) + ", " + decimalText(v.y) + ", " + decimalText(v.z) + ")";
}

}  // namespace ps::boxmode
