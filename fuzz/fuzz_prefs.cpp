// The preferences store's start-up read on any file content. Whatever the
// file holds, the store must start (from the file or empty) and must keep
// the bytes: in place when it read them, moved aside when it could not.
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fault.h"
#include "fuzz/input_text.h"
#include "fuzz/scratch_dir.h"
#include "platform/engine/log.h"
#include "platform/io/preferences.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input as the store's file, in a folder of its own: the store reads it
// at construction and a few keys are read back. The store's in-memory reader,
// once it exists, is faster to fuzz; this stays the check that the file
// itself is never lost.
void readAsFile(std::string_view bytes) {
  static const ps::fuzz::ScratchDir dir("fuzz-prefs");
  // An unreadable file is renamed aside, and the next one would then become
  // "-2", "-3", ...: each input starts in an empty folder.
  dir.clear();
  const fs::path file = dir.write("prefs.json", bytes);
  const fs::path aside = fs::path(file) += ".unreadable-1";

  ps::Log log;
  {
    ps::Preferences prefs(file, log);
    (void)prefs.GetInt("1");
    (void)prefs.GetInt("Stars", 7);
  }
  std::error_code ec;
  const bool kept = fs::exists(file, ec), movedAside = fs::exists(aside, ec);
  if (kept == movedAside) ps::fuzz::fault(kept ? "the file was both kept and moved aside" : "the file is gone");
  if (contentOf(kept ? file : aside) != bytes) ps::fuzz::fault("the file's bytes changed");
  if (movedAside && log.entries().empty()) ps::fuzz::fault("a file was moved aside without a line on the log");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readAsFile(ps::fuzz::asText(data, size));
  return 0;
}
