#pragma once
#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/runtime.h"

namespace ps {

// What a scene or template file may be at most; past any of these the file
// is refused with a SceneError before anything of it is built. The largest
// shipped file is well under a megabyte and nests fewer than 20 deep.
inline constexpr std::size_t kSceneFileMostBytes = 16u << 20;
// Lists and objects within each other, counted over the whole document: the
// outermost {} is 1. Checked while the text is parsed.
inline constexpr int kSceneMostNesting = 100;
// Levels of the object tree: a root object is at level 1, its children at 2.
// The objects a template brings count at the level where they land.
inline constexpr int kObjectTreeMostDepth = 32;
// Templates whose reading starts the reading of another template (through a
// "template" key or a template field), one inside the other.
inline constexpr int kTemplateMostNesting = 16;

// A scene file read and parsed on a thread of its own while the scene before
// it still plays (its fade-out), so that the frame of the load only builds
// objects. It is a guess and never trusted: the load reads the file again
// and takes the parse only for the same file with the same text, byte for
// byte; a file changed, damaged or gone meanwhile is read and judged as if
// nothing had been read ahead. Pipes are left alone (reading one ahead would
// leave the load nothing to read); so is whatever goes wrong ahead: the load
// says it, once.
class SceneReadAhead {
 public:
  explicit SceneReadAhead(std::filesystem::path file);
  ~SceneReadAhead();  // waits for the reading, and the letting go, underway
  SceneReadAhead(const SceneReadAhead&) = delete;
  SceneReadAhead& operator=(const SceneReadAhead&) = delete;
  const std::filesystem::path& file() const { return file_; }

  struct Parsed;
  // The parse of `text` when it is what was read ahead (waiting for the
  // reading if need be), else null; kept here until letGo().
  const Parsed* take(std::string_view text);
  // Frees the parse on a thread of its own: a big scene's tree of values
  // costs about as much to free as its objects cost to build.
  void letGo();

 private:
  std::filesystem::path file_;
  std::future<std::unique_ptr<Parsed>> reading_;
  std::unique_ptr<Parsed> parsed_;
  std::future<void> freeing_;
};

// Reads a scene file into objects that are not yet part of the scene; the
// caller adopts them. Throws SceneError for bad data, having made nothing.
// Regular files and pipes are read; folders and devices are refused.
// `ahead`, when it read this same file, spares the parse of the same text.
Runtime::Staged loadSceneFile(Runtime& runtime, const std::filesystem::path& file, SceneReadAhead* ahead = nullptr);
// Reads a template file; the root object comes first.
Runtime::Staged loadTemplateFile(Runtime& runtime, const std::filesystem::path& file);
// The same from text in memory, with the same checks; messages name the text
// `nameForMessages`.
Runtime::Staged loadSceneText(Runtime& runtime, std::string_view text, const std::filesystem::path& nameForMessages);
Runtime::Staged loadTemplateText(Runtime& runtime, std::string_view text,
                                 const std::filesystem::path& nameForMessages);
// Copies an object with its children and components; the copy comes first.
Runtime::Staged cloneTree(Runtime& runtime, const GameObject& original);

}  // namespace ps
