/*
 * Gives a fuzz target a folder of its own for as long as a ScratchDir object lives. The
 * constructor picks a base, makes a uniquely named folder in it and keeps the path that the other
 * methods work under. Setup and write failures end the process through giveUp, while errors during
 * cleanup are dropped.
 */
#include "fuzz/scratch_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ps::fuzz {
namespace fs = std::filesystem;

namespace {

fs::path baseFolder() {
  // A variable set to an empty string counts as not set, here and for TMPDIR.
  if (const char* chosen = std::getenv("PINSLING_FUZZ_TMP"); chosen && *chosen) return chosen;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
  return "/tmp";
}

// Setting up the harness is not part of what is being tested: stop loudly.
[[noreturn]] void giveUp(const std::string& what) {
  std::fprintf(stderr, "fuzz harness: %s: %s\n", what.c_str(), std::strerror(errno));
  std::abort();
}

}  // namespace

ScratchDir::ScratchDir(std::string_view tag) {
  fs::path base = baseFolder();
  std::error_code ec;
  // The error is not looked at: if the base is still missing, mkdtemp fails just below and reports
  // it.
  fs::create_directories(base, ec);
  std::string pattern = (base / ("pinsling-" + std::string(tag) + "-XXXXXX")).string();
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) giveUp("cannot make a folder from " + pattern);
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDir::clear() const {
  std::error_code ec;
  std::vector<fs::path> left;
  // The paths are collected first, so that nothing is removed while the folder is being iterated.
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) left.push_back(it->path());
  for (const fs::path& p : left) fs::remove_all(p, ec);
}

fs::path ScratchDir::write(std::string_view name, std::string_view bytes) const {
  fs::path file = path_ / name;
  writeFile(file, bytes);
  return file;
}

void writeFile(const fs::path& file, std::string_view bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) giveUp("cannot create " + file.string());
  // write may take fewer bytes than asked: if 4 of 10 go out, the next pass starts at offset 4
  // with 6 left. Empty input makes no pass and leaves an empty file.
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      giveUp("cannot write " + file.string());
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) giveUp("cannot write " + file.string());
}

}  // namespace ps::fuzz
