#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/object.h"

namespace ps {

class Assets;
class GameObject;
class Runtime;
struct Template;

// Bad scene data. The message names the file, the object path and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field codec may ask while a scene or template file is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Throws SceneError with the current file, object and field prefixed.
  [[noreturn]] virtual void fail(const std::string& what) = 0;
  virtual Assets& assets() = 0;
  virtual Template templateNamed(const std::string& name) = 0;
  // Object references are resolved once the whole file has been built, so
  // an object may refer to one that comes later in the file.
  virtual void referTo(const std::string& path, std::function<void(GameObject&)> assign) = 0;
};

// Maps the objects and components of a cloned hierarchy to their copies, so
// references inside the hierarchy point into the clone and references to
// anything else stay as they were.
// Most clones are a few objects (a dot, an effect): the pairs are kept in a
// flat list, sorted once when the first reference is remapped.
class CloneContext {
 public:
  void map(const Object* from, Object* to) {
    pairs_.emplace_back(from->id(), to);
    sorted_ = false;
  }
  ObjectId remap(ObjectId id) const {
    if (!sorted_) {
      std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first.index < b.first.index; });
      sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), id.index,
                               [](const Pair& p, uint32_t index) { return p.first.index < index; });
    return it != pairs_.end() && it->first == id ? it->second->id() : id;
  }

 private:
  using Pair = std::pair<ObjectId, Object*>;
  mutable std::vector<Pair> pairs_;
  mutable bool sorted_ = true;
};

}  // namespace ps
