#pragma once
#include <string>

#include "core/object.h"

namespace ps {

class GameObject;

// A template object from data/templates, cloned into the scene on demand. The
// prototype lives outside every scene and survives scene loads.
struct Template {
  std::string name;
  Ref<GameObject> prototype;
  explicit operator bool() const { return static_cast<bool>(prototype); }
};

}  // namespace ps
