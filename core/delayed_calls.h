#pragma once
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/type_info.h"

namespace ps {

// Methods called by name after a delay, once or repeating. They keep running
// while their owner is disabled and end when it is destroyed.
class DelayedCalls {
 public:
  void add(ObjectId owner, const NamedMethod& method, double at, double interval);
  void cancel(ObjectId owner);
  bool isInvoking(ObjectId owner, std::string_view method) const;
  void runDue(double now);
  std::size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    ObjectId owner;
    const NamedMethod* method;
    double at;
    double interval;  // 0: once
    bool cancelled;
  };
  std::vector<Entry> entries_;
};

}  // namespace ps
