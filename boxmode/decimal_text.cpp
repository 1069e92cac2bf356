/*
 * Formats floats through floatText and joins three of them for a vector.
 */
#include "boxmode/decimal_text.h"

#include "core/float_text.h"

namespace ps::boxmode {

std::string decimalText(float v) {
  return floatText(v);
}

std::string decimalText(Vec3 v) {
  return "(" + decimalText(v.x) + ", " + decimalText(v.y) + ", " + decimalText(v.z) + ")";
}

}  // namespace ps::boxmode
