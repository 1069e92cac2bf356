#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace ps {

class Runtime;

namespace boxmode {

// The preferences store as the mode uses it. Without a store (a test or tool
// run without one) every key reads 0 and writes go nowhere.
int readPref(Runtime& rt, const std::string& key);
void writePref(Runtime& rt, const std::string& key, int value);

// A stored value shown every frame: the store is asked again only once it
// has changed since the last read (or is another store).
class ShownPref {
 public:
  explicit ShownPref(std::string key) : key_(std::move(key)) {}
  int read(Runtime& rt);

 private:
  std::string key_;
  uint64_t seen_ = 0;  // what the store's generation was at the last read; 0: no store
  int value_ = 0;
};

}  // namespace boxmode
}  // namespace ps
