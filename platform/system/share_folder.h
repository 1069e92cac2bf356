#pragma once
// The desktop's stand-in for a phone's share sheet: what would be shared is
// put into a folder, which the desktop's file manager then shows.
#include <filesystem>
#include <string>

namespace ps {

class Log;
class System;

// Copies `picture` into `folder` under its own name and writes `text` beside
// it (the picture's name with ".txt"), then opens the folder through
// System::openURL (headless: the log line only). The log says what was
// shared. False, with a log line saying why, when the folder or a file
// cannot be written.
bool shareToFolder(const std::filesystem::path& picture, const std::string& text, const std::filesystem::path& folder,
                   System& system, Log& log);

}  // namespace ps
