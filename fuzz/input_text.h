#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ps::fuzz {

// libFuzzer's bytes as the text a reader takes, without a copy.
inline std::string_view asText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace ps::fuzz
