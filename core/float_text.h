#pragma once
// A float as the shortest text that reads back as the same float, and that
// text read back, as <charconv> does. The web build's libc++ (emscripten 3.1)
// lacks <charconv>'s floating-point overloads; there printf and strtof give
// the same texts.
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ps {

inline std::string floatText(float v) {
  char buffer[32];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
#else
  // Nine significant digits always read back the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buffer, nullptr) == v || v != v) break;
  }
  return buffer;
#endif
}

// True when all of `text` is one decimal number (no sign but a leading
// minus, no blanks) that a float holds.
inline bool readFloat(std::string_view text, float& v) {
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size();
#else
  if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  v = read;
  return true;
#endif
}

}  // namespace ps
