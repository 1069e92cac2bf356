#pragma once
// A private folder for the targets whose reader only takes a file: each run
// writes its input there and the reader opens it like any other file.
#include <filesystem>
#include <string>
#include <string_view>

namespace ps::fuzz {

class ScratchDir {
 public:
  // Made under $PINSLING_FUZZ_TMP when set (tools/fuzz.sh points it at a
  // folder it removes afterwards, so a crashed run leaves nothing behind),
  // else under /dev/shm, which keeps the writes out of the disk, else $TMPDIR
  // or /tmp. `tag` makes the folder easy to tell apart.
  explicit ScratchDir(std::string_view tag);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Removes everything inside the folder, so no run sees what an earlier one
  // left (a reader that renames or creates files would otherwise pile them up).
  void clear() const;
  // Writes `bytes` as the file `name` in the folder, replacing it.
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Writes `bytes` as `file`, replacing it; stops the harness when it cannot.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ps::fuzz
