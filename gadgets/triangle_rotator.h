#pragma once
#include "core/vec.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Spins its object at a constant rate about its own z axis.
class TriangleRotator : public Behaviour {
 public:
  static constexpr const char* kName = "TriangleRotator";
  static void describe(Fields<TriangleRotator>& f);

  float speed = 0.f;               // degrees a second
  Vec3 rotateAround{0.f, 0.f, 1.f};  // in the object's own axes; not set from scene data

  void Update() override;
};

}  // namespace ps
