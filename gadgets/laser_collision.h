#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// A laser's beam (a trigger tagged "Laser", with a sound): burns whatever
// enters it except the ball, which notices the beam itself and is put out of
// play by its own controller.
class LaserCollision : public Behaviour {
 public:
  static constexpr const char* kName = "LaserCollision";
  static void describe(Fields<LaserCollision>& f);

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ps
