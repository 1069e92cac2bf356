#include "platform/preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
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

namespace ps {

static_assert(sizeof(int) == 4, "saved values are 32-bit");

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFormat = "pinsling-preferences";
constexpr int kVersion = 1;

// Whether each write is flushed to the disk before the rename. A killed
// process loses nothing either way (the rename is what makes a write visible);
// the flush only guards against power loss. Measured on a 250-key store
// (ext4): the 250 writes of an "unlock all" take 0.15-0.19 s with the file and
// folder flushed against 0.05-0.09 s without. That is within budget, so keep
// it; if it ever makes such a burst take much over 0.3 s, turn it off here and
// rely on the rename alone.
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
std::string checksumOf(const std::map<std::string, int, std::less<>>& values) {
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
  return text;
}

bool writeAll(int fd, const std::string& bytes) {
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

// Returns why the document is not a preferences file, or nothing when
// `values` has been filled from it.
std::optional<std::string> parseDocument(const std::string& text,
                                         std::map<std::string, int, std::less<>>& values) {
  if (text.empty()) return "the file is empty";
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    return "not valid JSON: " + withoutExceptionId(e.what());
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

  std::map<std::string, int, std::less<>> read;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const json& v = it.value();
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
        return "value of " + quoted(it.key()) + " is out of the 32-bit range: " + v.dump();
      return "value of " + quoted(it.key()) + " is not a whole number: " + v.dump();
    } else {
      return "value of " + quoted(it.key()) + " is not a whole number: " + v.dump();
    }
    if (!inRange)
      return "value of " + quoted(it.key()) + " is out of the 32-bit range: " + v.dump();
    read.emplace(it.key(), static_cast<int>(v.get<std::int64_t>()));
  }

  auto check = doc.find("crc32");
  if (check == doc.end() || !check->is_string()) return "\"crc32\" is missing or not a string";
  std::string expected = checksumOf(read);
  if (check->get<std::string>() != expected)
    return "checksum mismatch: the file says " + check->dump() + ", its values give \"" +
           expected + "\"";

  values = std::move(read);
  return std::nullopt;
}

std::string document(const std::map<std::string, int, std::less<>>& values) {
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

// Temporary files are "<file name>.<pid>.tmp": one per process, so two copies
// of the game writing at once cannot truncate each other's half-written file.
constexpr std::string_view kTempSuffix = ".tmp";

std::optional<pid_t> tempOwner(const std::string& name, const std::string& fileName) {
  std::string prefix = fileName + ".";
  if (!name.starts_with(prefix) || !name.ends_with(kTempSuffix)) return std::nullopt;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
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
    log_.error("preferences: ignored key " + quoted(key) + " for " + file_.string() +
               ": keys must be UTF-8");
    return;
  }
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value && !unsaved_) return;
    it->second = value;
  }
  save();
}

void Preferences::DeleteAll() {
  // Every level button of the list hears the same key press; only the first
  // wipe has anything to write.
  if (values_.empty() && !unsaved_) return;
  values_.clear();
  save();
}

void Preferences::load() {
  removeStaleTempFiles();

  std::error_code ec;
  auto status = fs::status(file_, ec);
  if (!fs::exists(status)) return;
  if (!fs::is_regular_file(status)) {
    keepAside("it is not a regular file");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    keepAside(failure("cannot open it"));
    return;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    keepAside("reading it failed");
    return;
  }
  if (auto problem = parseDocument(bytes.str(), values_)) keepAside(*problem);
}

void Preferences::keepAside(const std::string& reason) {
  values_.clear();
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
  std::error_code ec;
  fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  std::string fileName = file_.filename().string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto owner = tempOwner(it->path().filename().string(), fileName);
    if (!owner || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) == -1 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

void Preferences::save() {
  unsaved_ = true;
  if (mustNotWrite_) return;

  std::string error;
  std::error_code ec;
  fs::path dir = file_.parent_path();
  fs::path temp = file_;
  temp += "." + std::to_string(::getpid()) + std::string(kTempSuffix);

  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot create folder " + dir.string() + ": " + ec.message();
  } else {
    std::string text = document(values_);
    auto fail = [&](const char* what, const fs::path& about) {
      int err = errno;
      error = std::string(what) + " " + about.string() + ": " + std::strerror(err);
      return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      fail("cannot create", temp);
    } else {
      bool ok = writeAll(fd, text) || fail("cannot write", temp);
      if (ok && kSyncToDisk && ::fsync(fd) != 0) ok = fail("cannot flush", temp);
      if (::close(fd) != 0 && ok) ok = fail("cannot write", temp);
      if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) ok = fail("cannot replace", file_);
      if (!ok) ::unlink(temp.c_str());
      if (ok && kSyncToDisk) {
        // Makes the rename itself survive power loss; some file systems
        // refuse to flush a folder, which costs nothing but that guarantee.
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
          ::fsync(dfd);
          ::close(dfd);
        }
      }
    }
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

}  // namespace ps
