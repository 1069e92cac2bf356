#pragma once
#include <string>

#include "core/vec.h"

namespace ps::boxmode {

// The shortest decimal text that reads back as the same float ("480",
// "12.5", "0"), for the throwers' log lines.
std::string decimalText(float v);
// "(x, y, z)", each in decimalText.
std::string decimalText(Vec3 v);

}  // namespace ps::boxmode
