#pragma once
#include <string_view>

#include "core/routine.h"
#include "platform/engine/component.h"
#include "platform/engine/hooks.h"

namespace ps {

class Collider2D;
struct Collision2D;
struct Collision3D;

// Base of every game behaviour. A behaviour overrides the hooks it needs; the
// engine calls them at the moments documented in docs/architecture.md. It
// lives with the engine rather than in core because its hooks take the
// engine's own types (contacts, colliders) and every behaviour reaches its
// object; core holds what the hooks run on (hook lists, timed sequences,
// delayed calls).
class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnBecameInvisible() {}
  // A contact begun in the 3D world (platform/physics3d).
  virtual void OnCollisionEnter(const Collision3D&) {}

  // A timed sequence has already run up to its first wait when it is passed
  // here; the call only makes the intent visible at the call site.
  void StartCoroutine(Routine) {}
  void StopAllCoroutines();

  // Delayed calls of one of this behaviour's own named methods.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  bool hasStarted() const { return started_; }

 protected:
  // A behaviour with nothing to do for now (a sound that has ended, a
  // particle system without particles) can leave the per-frame Update walk
  // until it has work again; every other hook goes on as before.
  void setUpdating(bool on);

 private:
  friend class Runtime;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool updating_ = true;
  int updateSlot_ = -1;
  int fixedSlot_ = -1;
};

}  // namespace ps
