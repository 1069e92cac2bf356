#pragma once
// A folder of its own for one test, under the system's temporary folder:
// unique (mkdtemp), so tests running side by side, or two builds' runs at the
// same time, never share files; removed with everything in it when the owner
// goes away.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ps::testing {

class TempFolder {
 public:
  // `stem` starts the folder's name, so a folder left by a crashed run says
  // which test made it.
  explicit TempFolder(const std::string& stem = "pinsling-test") {
    std::string name = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + name);
    path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }

 private:
  std::filesystem::path path_;
};

}  // namespace ps::testing
