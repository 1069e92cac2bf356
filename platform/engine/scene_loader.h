#pragma once
#include <cstddef>
#include <filesystem>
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

// Reads a scene file into objects that are not yet part of the scene; the
// caller adopts them. Throws SceneError for bad data, having made nothing.
// Regular files and pipes are read; folders and devices are refused.
Runtime::Staged loadSceneFile(Runtime& runtime, const std::filesystem::path& file);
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
