#include "platform/io/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/engine/runtime.h"

namespace ps {

FileAnalytics::FileAnalytics(std::filesystem::path file, Runtime& runtime) : file_(std::move(file)), runtime_(runtime) {}

void FileAnalytics::customEvent(const std::string& name) {
  // Names come from scene data, so they go through the JSON writer; bytes that
  // are not UTF-8 are replaced rather than refused.
  const std::string line =
      nlohmann::json{{"event", name}, {"frame", runtime_.time().frameCount}}.dump(-1, ' ', false,
                                                                                 nlohmann::json::error_handler_t::replace) +
      "\n";
  errno = 0;
  std::FILE* f = std::fopen(file_.c_str(), "ab");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (ok) {
    failing_ = false;
    return;
  }
  if (failing_) return;
  failing_ = true;
  runtime_.log().info("Analytics: cannot write " + file_.string() + ": " +
                      (errno ? std::strerror(errno) : "write failed"));
}

}  // namespace ps
