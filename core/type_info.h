#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/object.h"

namespace ps {

// A method that can be called by name: from a delayed call, a message sent to
// an object, or a button bound in the scene data. `arg` is the string argument
// of the call, empty when there is none; `owner` is an instance of the type
// that declares the method.
struct NamedMethod {
  std::string name;
  bool takesArgument = false;
  std::function<void(Object& owner, const std::string& arg)> call;
};

// What the engine knows of a component type besides its fields.
struct TypeInfo {
  std::string name;
  uint32_t hooks = 0;
  std::vector<NamedMethod> methods;

  const NamedMethod* findMethod(std::string_view method) const {
    for (const auto& m : methods)
      if (m.name == method) return &m;
    return nullptr;
  }
};

}  // namespace ps
