/*
 * Passes a component's state changes and timed calls to its host, filing the calls under the
 * component's id so they can be cancelled together.
 */
#include "platform/engine/behaviour.h"

#include <string>

#include "core/delayed_calls.h"
#include "platform/engine/engine_host.h"

namespace ps {

void Component::setEnabled(bool on) {
  // The host hears only of real changes; without a host the flag is just stored.
  if (enabled_ == on) return;
  enabled_ = on;
  if (host_) host_->componentEnabledChanged(*this);
}

void Behaviour::setUpdating(bool on) {
  if (updating_ == on) return;
  updating_ = on;
  if (host_) host_->updatingChanged(*this);
}

void Behaviour::StopAllCoroutines() { host().routines().stopAll(id()); }

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0.f); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float interval) {
  // The name is resolved now, so a misspelt method is reported at the call rather than when the
  // delay ends.
  const NamedMethod* m = type().findMethod(method);
  if (!m) {
    host().reportError(type().name + " has no method \"" + std::string(method) + "\" to call later");
    return;
  }
  host().delayedCalls().add(id(), *m, host().now() + delay, interval);
}

void Behaviour::CancelInvoke() { host().delayedCalls().cancel(id()); }

bool Behaviour::IsInvoking(std::string_view method) const { return host().delayedCalls().isInvoking(id(), method); }

}  // namespace ps
