#pragma once
#include <cstdint>

namespace ps {

// The moments at which the engine calls a behaviour. A behaviour type's mask
// says which of them it overrides, so the engine only visits behaviours that
// have something to do.
enum Hook : uint32_t {
  kAwake = 1u << 0,
  kStart = 1u << 1,
  kOnEnable = 1u << 2,
  kOnDisable = 1u << 3,
  kUpdate = 1u << 4,
  kFixedUpdate = 1u << 5,
  kOnDestroy = 1u << 6,
  kCollisionEnter2D = 1u << 7,
  kCollisionStay2D = 1u << 8,
  kTriggerEnter2D = 1u << 9,
  kTriggerExit2D = 1u << 10,
  kMouseDown = 1u << 11,
  kMouseDrag = 1u << 12,
  kMouseUp = 1u << 13,
  kBecameInvisible = 1u << 14,
  kCollisionEnter3D = 1u << 15,
};

}  // namespace ps
