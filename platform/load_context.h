#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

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
class CloneContext {
 public:
  void map(const Object* from, Object* to) { map_[from->id().index] = {from->id(), to}; }
  ObjectId remap(ObjectId id) const {
    auto it = map_.find(id.index);
    return it != map_.end() && it->second.first == id ? it->second.second->id() : id;
  }

 private:
  std::map<uint32_t, std::pair<ObjectId, Object*>> map_;
};

}  // namespace ps
