#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps {

enum class LogLevel { Info, Error };

struct LogEntry {
  long frame = 0;
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The game's diagnostic log. Entries are kept in memory (tests read them back)
// and, when an echo stream is set, printed one per line as
// "<frame> <level> <text>", never with a wall-clock time, so that a replayed run
// gives the same output.
class Log {
 public:
  void info(std::string_view text) { add(LogLevel::Info, text); }
  void error(std::string_view text) { add(LogLevel::Error, text); }

  void setFrame(long frame) { frame_ = frame; }
  void setEcho(std::FILE* out) { echo_ = out; }
  // Errors are printed to `out` as well, as "<prefix><text>", so that a
  // player who does not read the log still sees them (the runner's stderr).
  void setErrorEcho(std::FILE* out, std::string prefix) {
    errorEcho_ = out;
    errorPrefix_ = std::move(prefix);
  }
  // Keeping every entry is what tests want; a long windowed session does not.
  void setKeepEntries(bool keep) { keep_ = keep; }

  const std::vector<LogEntry>& entries() const { return entries_; }
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear() { entries_.clear(); }

 private:
  void add(LogLevel level, std::string_view text);

  long frame_ = 0;
  std::FILE* echo_ = nullptr;
  std::FILE* errorEcho_ = nullptr;
  std::string errorPrefix_;
  bool keep_ = true;
  std::vector<LogEntry> entries_;
};

}  // namespace ps
