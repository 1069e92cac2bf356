/*
 * Maps names to the descriptions that componentType() keeps as statics, so the stored pointers
 * stay valid and are not owned here.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component_type.h"

namespace ps {

// Component types by the name the scene data uses.
class ComponentRegistry {
 public:
  // Adding another type with the same name replaces the earlier entry.
  template <class T>
  void add() {
    const ComponentType& t = componentType<T>();
    types_[t.name] = &t;
  }
  const ComponentType* find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }
  const std::map<std::string, const ComponentType*>& all() const { return types_; }

 private:
  std::map<std::string, const ComponentType*> types_;
};

}  // namespace ps
