#pragma once
#include <string>

namespace ps {

class Runtime;

namespace boxmode {

// The preferences store as the mode uses it. Without a store (a test or tool
// run without one) every key reads 0 and writes go nowhere.
int readPref(Runtime& rt, const std::string& key);
void writePref(Runtime& rt, const std::string& key, int value);

}  // namespace boxmode
}  // namespace ps
