/*
 * Keeps a list of timed calls and runs those that are due. Cancelling just flags an entry; runDue
 * erases it after its walk, so indices stay valid meanwhile.
 */
#include "core/delayed_calls.h"

namespace ps {

void DelayedCalls::add(ObjectId owner, const NamedMethod& method, double at, double interval) {
  // Keeps the method's address, so it must outlive the entry.
  entries_.push_back({owner, &method, at, interval, false});
}

void DelayedCalls::cancel(ObjectId owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

bool DelayedCalls::isInvoking(ObjectId owner, std::string_view method) const {
  for (const auto& e : entries_)
    if (!e.cancelled && e.owner == owner && e.method->name == method) return true;
  return false;
}

void DelayedCalls::runDue(double now) {
  // Calls may add or cancel entries; only those present when the pass began run.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because the call may add entries and reallocate the vector.
    Entry e = entries_[i];
    if (e.cancelled || now < e.at) continue;
    Object* owner = Object::resolve(e.owner);
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    // Counts from the due time: due at 10, interval 2, run at 13 gives 12.
    if (e.interval > 0)
      entries_[i].at += e.interval;
    else
      entries_[i].cancelled = true;
    e.method->call(*owner, {});
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !Object::resolve(e.owner); });
}

}  // namespace ps
