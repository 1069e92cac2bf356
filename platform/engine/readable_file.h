#pragma once
// Which paths the game reads its data files from. Regular files are read,
// and so are pipes, so that a file made on the fly by the shell (`<(cmd)`)
// serves; a folder or a device (/dev/zero, a terminal) is refused before
// anything is read from it. Whatever is read is still read only up to the
// size limit of its kind of file.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace ps {

// What is wrong with reading `file`, or nothing. A path that does not
// exist is left to the opening of the file to report.
inline std::optional<std::string> notAReadableFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st) || fs::is_regular_file(st) || fs::is_fifo(st)) return std::nullopt;
  if (fs::is_directory(st)) return "is a folder, not a file";
  return "is a device or socket, not a file";
}

}  // namespace ps
