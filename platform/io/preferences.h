#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/engine_system.h"
#include "platform/engine/log.h"

namespace ps {

using PreferenceValues = std::map<std::string, int, std::less<>>;

// Limits on what a start reads, so that no file can make it crash or eat the
// memory: the game's own files are a few kilobytes and nested two deep.
inline constexpr std::size_t kMaxPreferencesBytes = 1 << 20;  // 1 MiB
inline constexpr int kMaxPreferencesNesting = 64;             // objects and arrays inside each other

// Reads the text of a preferences file (docs/preferences-format.md) with every
// check that loading a file makes, the size limit included. Returns the
// values, or nothing with `problem` saying what is wrong in a short line that
// quotes at most a few dozen bytes of the text. Never throws, for any input.
std::optional<PreferenceValues> readPreferencesText(std::string_view text, std::string& problem) noexcept;

// The path given for the preferences file is something else than a file (a
// folder, a device, a fifo, a socket, or a link to one). Such a thing is not
// an unreadable file to move aside: nothing is touched and the game does not
// start. The message names the path and what it is.
class PreferencesPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Saved progress: string keys mapped to 32-bit ints, kept in one JSON file
// (layout in docs/preferences-format.md).
//
// Changes are gathered in memory and written by commit(), all of them at
// once: the runtime commits at the end of every frame, and the store commits
// once more when it is destroyed. So a burst of writes in one frame (unlock
// all: 250 keys) costs one write, and a game killed at any moment keeps every
// frame it completed. The game itself never needs to ask for a flush. The
// file is always replaced whole and atomically, so it is either the old or
// the new version, never a mix.
//
// A file that cannot be understood is never thrown away: it is reported once
// on the log, renamed to "<name>.unreadable-<n>" beside the original, and the
// store starts empty. A path that is no file at all is refused (see
// PreferencesPathError).
//
// Not thread-safe, and meant to be the only writer of its file.
class Preferences {
 public:
  // Throws PreferencesPathError when `file` names something else than a file;
  // anything wrong with a file's contents is handled as described above.
  Preferences(std::filesystem::path file, Log& log);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key) const { return GetInt(key, 0); }
  int GetInt(const std::string& key, int defaultValue) const;

  // Take effect in memory at once and reach the file with the next commit().
  void SetInt(const std::string& key, int value);
  void DeleteAll();

  // Writes the changes made since the last commit, if any, as one atomic
  // replace of the file. When the file cannot be written, the error is logged
  // (once per distinct failure) and the values are kept here; the next commit
  // after a further change, or the one at destruction, tries again with all
  // of them.
  void commit();

  const std::filesystem::path& path() const { return file_; }

  // Moves on with every change to the values. It is drawn from one count
  // for the whole process, so no two stores, nor one store at two moments
  // with other values, ever give the same number: what was read at one
  // generation is still what the store holds while it gives that number.
  uint64_t generation() const { return generation_; }

 private:
  static uint64_t nextGeneration();

  void load();
  void keepAside(const std::string& reason);
  void removeStaleTempFiles() const;
  void write();

  std::filesystem::path file_;
  Log& log_;
  PreferenceValues values_;
  // Set when an unreadable file could not be moved aside: writing would
  // destroy it, so this session only keeps changes in memory.
  bool mustNotWrite_ = false;
  // Memory holds changes the file does not have yet.
  bool unsaved_ = false;
  // Something changed since the last commit, so the next one writes.
  bool changed_ = false;
  // The last write failure, so that a folder that stays broken yields one
  // line rather than one per commit.
  std::string lastWriteError_;
  uint64_t generation_ = nextGeneration();
};

class Runtime;

// Saving's turn in the frame, after the frame's scene loads: everything the
// frame saved in the runtime's preferences (services().prefs, when set)
// reaches the disk as one replace of the file.
class CommitPreferences final : public EngineSystem {
 public:
  explicit CommitPreferences(Runtime& rt) : rt_(rt) {}
  void frameEnded() override;

 private:
  Runtime& rt_;
};

}  // namespace ps
