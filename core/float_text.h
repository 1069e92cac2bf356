#pragma once
// A float as the shortest text that reads back as the same float, and that
// text read back, as <charconv> does. The web build's libc++ (emscripten 3.1)
// lacks <charconv>'s floating-point overloads; there the same texts are made
// from printf and strtof, which give the same digits (and so the same logs).
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ps {

namespace float_text_detail {

// std::to_chars(float) from printf: the fewest significant digits that
// read back as `v`, written plain or with an exponent, whichever is shorter
// (plain on a tie).
inline std::string shortestByPrintf(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char sci[32];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
  // sci is [-]d[.ddd]e(+|-)XX
  const std::string text(sci);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int count = static_cast<int>(mantissa.size());
  std::string plain;
  if (exponent >= count - 1) {
    // A whole number is written with its exact digits, as <charconv> does,
    // not the shortest ones padded with zeros.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
    plain = whole;
  } else if (exponent >= 0) {
    plain = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            mantissa.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  if (negative) plain = "-" + plain;
  return plain.size() <= text.size() ? plain : text;
}

// std::from_chars(float) from strtof: all of `text`, one decimal number (no
// sign but a leading minus, no blanks, no hexadecimal) that a float holds.
inline bool readByStrtof(std::string_view text, float& v) {
  if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxXpP") != std::string_view::npos)
    return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  v = read;
  return true;
}

}  // namespace float_text_detail

inline std::string floatText(float v) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
#else
  return float_text_detail::shortestByPrintf(v);
#endif
}

// True when all of `text` is one decimal number that a float holds.
inline bool readFloat(std::string_view text, float& v) {
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size();
#else
  return float_text_detail::readByStrtof(text, v);
#endif
}

}  // namespace ps
