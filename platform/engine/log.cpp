/*
 * Writes each entry to the streams that are set, then stores it if entries are kept; count sees
 * only stored ones.
 */
#include "platform/engine/log.h"

namespace ps {

int Log::count(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_) n += e.text == text;
  return n;
}

void Log::add(LogLevel level, std::string_view text) {
  if (echo_) {
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(echo_, "%6ld %s %.*s\n", frame_, level == LogLevel::Info ? "info " : "error",
                 static_cast<int>(text.size()), text.data());
  }
  if (errorEcho_ && level == LogLevel::Error) {
    std::fprintf(errorEcho_, "%s%.*s\n", errorPrefix_.c_str(), static_cast<int>(text.size()), text.data());
  }
  if (keep_) entries_.push_back({frame_, level, std::string(text)});
}

}  // namespace ps
