#include "runner/data_dir.h"

#include <SDL.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace ps::runner {
namespace {

fs::path named(const std::string& dir, const std::string& by) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw DataDirError("data folder \"" + dir + "\"" + by + " does not exist");
  return dir;
}

}  // namespace

fs::path findDataDir(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return named(fromCommandLine, "");
  if (const char* env = std::getenv("PINSLING_DATA"); env && *env) return named(env, " (from PINSLING_DATA)");
  // SDL resolves the program's own path, links and all, on every platform it
  // runs on; the relative step from there is the one the install rules chose.
  char* base = SDL_GetBasePath();
  if (!base) throw DataDirError(std::string("no data folder: the program's own folder is unknown (") + SDL_GetError() +
                                "); use --data DIR or PINSLING_DATA");
  const fs::path program(base);
  SDL_free(base);
  const fs::path beside = (program / PINSLING_DATA_FROM_PROGRAM).lexically_normal();
  std::error_code ec;
  if (fs::is_directory(beside, ec)) return beside;
  throw DataDirError("no data folder: \"" + beside.string() + "\" does not exist; use --data DIR or PINSLING_DATA");
}

}  // namespace ps::runner
