#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// One portal of a Teleport (on this object or a parent): says which end it
// is and hands the entering ball over.
class TeleportCollision : public Behaviour {
 public:
  static constexpr const char* kName = "TeleportCollision";
  static void describe(Fields<TeleportCollision>& f);

  bool A = false;  // sends to B; wins when both are set
  bool B = false;  // sends to A

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ps
