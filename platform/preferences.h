#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/log.h"

namespace ps {

// Saved progress: string keys mapped to 32-bit ints, kept in one JSON file
// (layout in docs/preferences-format.md).
//
// Every change is on disk when the call returns, so there is nothing to flush
// and a game that is killed keeps everything it was told was saved. The file
// is always replaced whole and atomically, so it is either the old or the new
// version, never a mix.
//
// A file that cannot be understood is never thrown away: it is reported once
// on the log, renamed to "<name>.unreadable-<n>" beside the original, and the
// store starts empty.
//
// Not thread-safe, and meant to be the only writer of its file.
class Preferences {
 public:
  Preferences(std::filesystem::path file, Log& log);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key) const { return GetInt(key, 0); }
  int GetInt(const std::string& key, int defaultValue) const;

  // When the file cannot be written, the error is logged and the value is
  // still kept here; the next successful write saves it with the rest.
  void SetInt(const std::string& key, int value);
  void DeleteAll();

  const std::filesystem::path& path() const { return file_; }

 private:
  void load();
  void keepAside(const std::string& reason);
  void removeStaleTempFiles() const;
  void save();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, int, std::less<>> values_;
  // Set when an unreadable file could not be moved aside: writing would
  // destroy it, so this session only keeps changes in memory.
  bool mustNotWrite_ = false;
  // Memory holds changes the file does not have yet.
  bool unsaved_ = false;
  // The last write failure, so that a folder that stays broken yields one
  // line rather than one per SetInt.
  std::string lastWriteError_;
};

}  // namespace ps
