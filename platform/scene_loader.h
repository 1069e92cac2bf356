#pragma once
#include <filesystem>

#include "platform/runtime.h"

namespace ps {

// Reads a scene file into objects that are not yet part of the scene; the
// caller adopts them. Throws SceneError for bad data, having made nothing.
Runtime::Staged loadSceneFile(Runtime& runtime, const std::filesystem::path& file);
// Reads a template file; the root object comes first.
Runtime::Staged loadTemplateFile(Runtime& runtime, const std::filesystem::path& file);
// Copies an object with its children and components; the copy comes first.
Runtime::Staged cloneTree(Runtime& runtime, const GameObject& original);

}  // namespace ps
