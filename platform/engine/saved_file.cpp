#include "platform/engine/saved_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace ps {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempSuffix = ".tmp";

// The process that owns a temporary file of `fileName` (any file's when it
// is empty), or nothing when `name` is no such file.
std::optional<pid_t> tempOwner(const std::string& name, const std::string& fileName) {
  if (!name.ends_with(kTempSuffix)) return std::nullopt;
  const std::string stem = name.substr(0, name.size() - kTempSuffix.size());
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  if (!fileName.empty() && stem.substr(0, dot) != fileName) return std::nullopt;
  const std::string digits = stem.substr(dot + 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads errno before building anything: an allocation may change it.
std::string failure(const char* what, const fs::path& about) {
  const int err = errno;
  return std::string(what) + " " + about.string() + ": " + std::strerror(err);
}

bool isOtherThanAFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}

// A device or a fifo has nothing to replace: it takes the bytes as they come.
std::string writeInto(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failure("cannot open", file);
  std::string error;
  if (!writeAll(fd, bytes)) error = failure("cannot write", file);
  if (::close(fd) != 0 && error.empty()) error = failure("cannot write", file);
  return error;
}

}  // namespace

fs::path temporaryFor(const fs::path& file) {
  fs::path temp = file;
  temp += "." + std::to_string(::getpid()) + std::string(kTempSuffix);
  return temp;
}

std::string writeFileWhole(const fs::path& file, std::string_view bytes, bool syncToDisk) {
  if (isOtherThanAFile(file)) return writeInto(file, bytes);
  const fs::path temp = temporaryFor(file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", temp);
  std::string error;
  if (!writeAll(fd, bytes)) error = failure("cannot write", temp);
  if (error.empty() && syncToDisk && ::fsync(fd) != 0) error = failure("cannot flush", temp);
  if (::close(fd) != 0 && error.empty()) error = failure("cannot write", temp);
  if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = failure("cannot replace", file);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
#ifdef __EMSCRIPTEN__
  // The page's files live in memory; its shell copies the saved ones to
  // IndexedDB (one transaction, so a tab closed meanwhile keeps the last
  // whole copy). The file above is complete before that starts.
  if (syncToDisk) EM_ASM({ if (Module.pinslingPersist) Module.pinslingPersist(); });
#endif
  if (syncToDisk) {
    // Some file systems refuse to flush a folder, which costs nothing but
    // the guarantee that the rename outlives a power loss.
    const fs::path dir = file.parent_path();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return {};
}

void removeStaleTemporaries(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<pid_t> owner = tempOwner(it->path().filename().string(), fileName);
    if (!owner || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) == -1 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace ps
