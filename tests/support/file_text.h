#pragma once
// A whole file as text, for the tests that read what a run wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ps::testing {

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ps::testing
