#pragma once
// The desktop's stand-in for a phone's share sheet: what would be shared is
// put into a folder, which the desktop's file manager then shows.
#include <filesystem>
#include <string>

namespace ps {

class Log;
class System;

struct ShareOutcome {
  bool saved = false;
  // What the player is told, in a few words: "Saved to <folder>", or
  // "Could not share: <why>".
  std::string notice;
};

// Puts `text` on the clipboard, writes a copy of `picture` into `folder`
// under its own name and `text` beside it (the picture's name with ".txt"),
// each file whole (see saved_file.h), then asks the desktop to open the
// folder (headless: the log line only). One log line says what became of it:
// saved, and whether anything opened the folder; or, at error level, why
// nothing was saved. An empty or missing picture is not shared.
ShareOutcome shareToFolder(const std::filesystem::path& picture, const std::string& text,
                           const std::filesystem::path& folder, System& system, Log& log);

}  // namespace ps
