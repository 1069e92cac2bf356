// The web build writes and reads floats through printf and strtof, where the
// desktop has <charconv>: the logs of both must carry the same texts, so the
// printf way is held to <charconv>'s answers here, on the desktop.
#include "core/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace ps {
namespace {

std::string byCharconv(float v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

TEST(FloatText, PrintfGivesCharconvsShortestText) {
  const float cases[] = {0.f, -0.f, 1.f, -1.f, 0.1f, 0.3f, 2.5f, 1e-4f, 1.5e-4f, 1e-5f, 1000.f, 1e4f, 1e5f, 123456.f,
                         1234567.f, 16777216.f, 1e20f, 1.2345678e13f, 3.1415927f, -0.0625f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float v : cases) EXPECT_EQ(float_text_detail::shortestByPrintf(v), byCharconv(v)) << "bits " << std::bit_cast<uint32_t>(v);
}

TEST(FloatText, PrintfAgreesAcrossTheWholeRangeOfFloats) {
  // A stride prime to 2^32 walks every exponent and both signs.
  int differing = 0;
  for (uint64_t i = 0; i < (uint64_t{1} << 32); i += 65537) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(i));
    if (std::isnan(v)) continue;
    if (float_text_detail::shortestByPrintf(v) != byCharconv(v) && ++differing <= 5)
      ADD_FAILURE() << "bits " << i << ": printf " << float_text_detail::shortestByPrintf(v) << ", charconv "
                    << byCharconv(v);
  }
  EXPECT_EQ(differing, 0);
}

TEST(FloatText, StrtofReadsWhatCharconvReads) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {{"0"}, {"-0"}, {"1.5"}, {"-2.25"}, {".5"}, {"5."}, {"1e3"}, {"1E-3"}, {"3.4028235e38"},
                        {"1e50"}, {"-1e50"}, {""}, {"+1"}, {" 1"}, {"1 "}, {"1e"}, {"0x10"}, {"abc"}, {"1.2.3"},
                        {"inf"}, {"nan"}, {"-"}};
  for (const Case& c : cases) {
    const std::string_view text(c.text);
    float charconv = -7.f, printf = -7.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), charconv);
    const bool charconvOk = ec == std::errc() && end == text.data() + text.size();
    const bool strtofOk = float_text_detail::readByStrtof(text, printf);
    EXPECT_EQ(strtofOk, charconvOk) << '"' << c.text << '"';
    if (charconvOk && strtofOk && !std::isnan(charconv)) {
      EXPECT_EQ(std::bit_cast<uint32_t>(printf), std::bit_cast<uint32_t>(charconv)) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace ps
