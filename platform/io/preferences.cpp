#include "platform/io/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/engine/json_nesting.h"
#include "platform/engine/message_text.h"
#include "platform/engine/saved_file.h"
#include "platform/engine/runtime.h"

namespace ps {

static_assert(sizeof(int) == 4, "saved values are 32-bit");

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFormat = "pinsling-preferences";
constexpr int kVersion = 1;

// Whether each write is flushed to the disk before the rename. A killed
// process loses nothing either way (the rename is what makes a write visible);
// the flush only guards against power loss. A frame writes at most once, so
// the cost is one flushed write in a frame that saved something: measured on
// a 250-key store (ext4), the frame of an "unlock all" spends 1.8-2 ms on it,
// file and folder flushed. Should that ever grow to a noticeable stall, turn
// it off here and rely on the rename alone.
constexpr bool kSyncToDisk = true;

std::uint32_t crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Length-prefixed so that no key, whatever bytes it holds, can make two
// different maps hash the same text.
std::string checksumOf(const PreferenceValues& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    text += std::to_string(key.size());
    text += ':';
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(crc32(text)));
  return hex;
}

std::string quoted(const std::string& key) {
  return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A file may hold megabytes in one key or string; a log line quotes only its
// start.
constexpr std::size_t kQuotedBytes = 40;

std::string quotedStart(std::string_view text) {
  if (text.size() <= kQuotedBytes) return quoted(std::string(text));
  return quoted(std::string(textStart(text, kQuotedBytes))) + "...";
}

// A value of the file as a log line shows it: never the whole of a string
// or a container of unknown size.
std::string shown(const json& v) {
  if (v.is_object()) return "an object";
  if (v.is_array()) return "an array";
  if (v.is_string()) return quotedStart(v.get_ref<const std::string&>());
  return v.dump();  // a number, true, false or null: short
}

// The JSON library's messages quote the token it stopped at, which can be
// the rest of the file; the end of a message says what was expected, so the
// middle goes.
std::string shortened(std::string text) {
  constexpr std::size_t kHead = 120, kTail = 60;
  if (text.size() <= kHead + kTail + 5) return text;
  std::size_t head = kHead, tail = text.size() - kTail;
  while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) --head;
  while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) ++tail;
  return text.substr(0, head) + " ... " + text.substr(tail);
}

// Reads errno before building anything: an allocation may change it.
std::string failure(const char* what) {
  int err = errno;
  return std::string(what) + ": " + std::strerror(err);
}

// nlohmann prefixes its messages with an id that means nothing to a reader.
std::string withoutExceptionId(const char* what) {
  std::string text = what;
  if (auto end = text.find("] "); text.starts_with("[json.exception") && end != std::string::npos)
    text.erase(0, end + 2);
  return shortened(std::move(text));
}

std::string sizeText(std::size_t bytes) {
  return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

std::string tooLarge(std::size_t bytes) {
  return "it is larger than " + sizeText(kMaxPreferencesBytes) + " (" + std::to_string(bytes) + " bytes)";
}

// Returns why the document is not a preferences file, or nothing when
// `values` has been filled from it.
std::optional<std::string> parseDocument(std::string_view text, PreferenceValues& values) {
  if (text.empty()) return "the file is empty";
  if (text.size() > kMaxPreferencesBytes) return tooLarge(text.size());

  json doc;
  try {
    doc = parseJsonNestedAtMost(text, kMaxPreferencesNesting);
  } catch (const JsonTooDeep&) {
    return "it is nested more than " + std::to_string(kMaxPreferencesNesting) + " levels deep";
  } catch (const json::parse_error& e) {
    return "not valid JSON: " + withoutExceptionId(e.what());
  } catch (const json::out_of_range& e) {
    // A number beyond what a double holds (1e400).
    return "it holds a number too large to read: " + withoutExceptionId(e.what());
  }
  if (!doc.is_object()) return "the top level is not a JSON object";

  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != kFormat)
    return std::string("\"format\" is not \"") + kFormat + "\"";

  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer())
    return "\"version\" is missing or not a whole number";
  if (*version != kVersion)
    return "version " + version->dump() + " is not one this game reads (it reads " +
           std::to_string(kVersion) + ")";

  auto entries = doc.find("values");
  if (entries == doc.end()) return "\"values\" is missing";
  if (!entries->is_object()) return "\"values\" is not an object";

  PreferenceValues read;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const json& v = it.value();
    const std::string key = quotedStart(it.key());
    bool inRange = false;
    if (v.is_number_unsigned()) {
      inRange = v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    } else if (v.is_number_integer()) {
      auto n = v.get<std::int64_t>();
      inRange = n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max();
    } else if (v.is_number_float()) {
      // Integers too large for 64 bits arrive as floats; call them what they are.
      double d = v.get<double>();
      if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) > 2147483647.0)
        return "value of " + key + " is out of the 32-bit range: " + shown(v);
      return "value of " + key + " is not a whole number: " + shown(v);
    } else {
      return "value of " + key + " is not a whole number: " + shown(v);
    }
    if (!inRange) return "value of " + key + " is out of the 32-bit range: " + shown(v);
    read.emplace(it.key(), static_cast<int>(v.get<std::int64_t>()));
  }

  auto check = doc.find("crc32");
  if (check == doc.end() || !check->is_string()) return "\"crc32\" is missing or not a string";
  std::string expected = checksumOf(read);
  if (check->get_ref<const std::string&>() != expected)
    return "checksum mismatch: the file says " + shown(*check) + ", its values give \"" + expected + "\"";

  values = std::move(read);
  return std::nullopt;
}

std::string document(const PreferenceValues& values) {
  // Ordered so that a person opening the file sees what it is before the data.
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["crc32"] = checksumOf(values);
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  // The keys arrive sorted and unique, so append directly: the ordered map's
  // own insert searches for duplicates and makes a 250-key save quadratic.
  auto& list = entries.get_ref<nlohmann::ordered_json::object_t&>();
  list.reserve(values.size());
  for (const auto& [key, value] : values) list.emplace_back(key, value);
  doc["values"] = std::move(entries);
  return doc.dump(2) + "\n";
}

std::string kindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a directory";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::fifo: return "a fifo";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

[[noreturn]] void refuse(const fs::path& file, fs::file_type type) {
  std::error_code ec;
  const bool link = fs::is_symlink(fs::symlink_status(file, ec));
  throw PreferencesPathError("preferences file " + file.string() + " is " + (link ? "a link to " : "") +
                             kindOf(type) + ", not a file; left it as it is");
}

// Fills `bytes` with the file, or says why it cannot; a file of gigabytes is
// refused without being read.
std::string readAtMostTheLimit(const fs::path& file, std::string& bytes) {
  // Non-blocking, in case a fifo took the file's place since it was looked at.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return failure("cannot open it");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failure("cannot look at it");
  if (!S_ISREG(st.st_mode)) {
    std::error_code ec;
    refuse(file, fs::status(file, ec).type());
  }
  const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  if (size > kMaxPreferencesBytes) return tooLarge(size);
  bytes.reserve(size);
  // Checked as it comes as well, in case the file grows while it is read.
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure("reading it failed");
    if (n == 0) return {};
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxPreferencesBytes) return tooLarge(bytes.size());
  }
}

}  // namespace

std::optional<PreferenceValues> readPreferencesText(std::string_view text, std::string& problem) noexcept {
  problem.clear();
  try {
    PreferenceValues values;
    if (auto why = parseDocument(text, values)) {
      problem = std::move(*why);
      return std::nullopt;
    }
    return values;
  } catch (const std::exception& e) {
    try {
      problem = "it cannot be read: " + withoutExceptionId(e.what());
    } catch (...) {
    }
  } catch (...) {
  }
  if (problem.empty()) problem.assign("it cannot be read");
  return std::nullopt;
}

uint64_t Preferences::nextGeneration() {
  static std::atomic<uint64_t> count{0};
  return ++count;
}

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
}

// The last chance for changes made since the last frame ended (the scene's
// OnDestroy calls at the end of a run), and for a write that failed.
Preferences::~Preferences() {
  try {
    if (unsaved_) write();
  } catch (...) {
    // Nothing to do about it this late; the file keeps its last commit.
  }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
  // A key that is not UTF-8 cannot go into JSON; storing it would make every
  // later write fail, losing the good keys' progress too.
  try {
    (void)json(key).dump();
  } catch (const json::type_error&) {
    log_.error("preferences: ignored key " + quotedStart(key) + " for " + file_.string() +
               ": keys must be UTF-8");
    return;
  }
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // The same value again is a new chance for a write that failed.
    if (it->second == value && !unsaved_) return;
    it->second = value;
  }
  unsaved_ = changed_ = true;
  generation_ = nextGeneration();
}

void Preferences::DeleteAll() {
  // Every level button of the list hears the same key press; only the first
  // wipe changes anything.
  if (values_.empty() && !unsaved_) return;
  values_.clear();
  unsaved_ = changed_ = true;
  generation_ = nextGeneration();
}

void Preferences::commit() {
  if (!changed_) return;
  changed_ = false;
  write();
}

void Preferences::load() {
  // Before anything else is touched (the leftover temporary files beside it
  // included): a folder or a device named by mistake is not ours.
  std::error_code ec;
  const auto status = fs::status(file_, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) refuse(file_, status.type());
  removeStaleTempFiles();
  if (!fs::exists(status)) return;

  std::string problem;
  try {
    std::string bytes;
    problem = readAtMostTheLimit(file_, bytes);
    if (problem.empty())
      if (auto read = readPreferencesText(bytes, problem)) values_ = std::move(*read);
  } catch (const PreferencesPathError&) {
    throw;
  } catch (const std::exception& e) {
    problem = "it cannot be read: " + withoutExceptionId(e.what());
  }
  if (!problem.empty()) keepAside(problem);
}

void Preferences::keepAside(const std::string& reason) {
  values_.clear();
  generation_ = nextGeneration();
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = file_;
    aside += ".unreadable-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  fs::rename(file_, aside, ec);
  std::string head = "preferences file " + file_.string() + " is unreadable (" + reason + ")";
  if (ec) {
    mustNotWrite_ = true;
    log_.error(head + " and could not be moved aside (" + ec.message() +
               "); starting empty, and this session will not save over it");
    return;
  }
  log_.error(head + "; kept it as " + aside.filename().string() + " and started empty");
}

// A process killed mid-write leaves its temporary file behind. Only files of
// processes that no longer exist are removed, so a running copy of the game
// can still finish its write.
void Preferences::removeStaleTempFiles() const {
  removeStaleTemporaries(file_.parent_path(), file_.filename().string());
}

void Preferences::write() {
  if (mustNotWrite_) return;

  std::string error;
  std::error_code ec;
  fs::path dir = file_.parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot create folder " + dir.string() + ": " + ec.message();
  } else if (std::string text = document(values_); text.size() > kMaxPreferencesBytes) {
    // A file that the next start would refuse to read costs more than one
    // that misses the newest changes.
    error = "it would be " + std::to_string(text.size()) + " bytes, more than the " +
            sizeText(kMaxPreferencesBytes) + " a start reads";
  } else {
    error = writeFileWhole(file_, text, kSyncToDisk);
  }

  if (error.empty()) {
    unsaved_ = false;
    lastWriteError_.clear();
    return;
  }
  if (error != lastWriteError_)
    log_.error("preferences: could not save " + file_.string() + " (" + error +
               "); changes are kept in memory until a save succeeds");
  lastWriteError_ = error;
}

void CommitPreferences::frameEnded() {
  if (Preferences* prefs = rt_.services().prefs) prefs->commit();
}

}  // namespace ps
