/*
 * Turns a double into a 16-bit whole number: NaN is handled first, then the value is rounded, then
 * limited.
 */
#include "ability/real_conversions.h"

#include <cmath>

namespace {
double roundHalfEven(double value) {
  double lower = std::floor(value);
  double rest = value - lower;
  double half = lower * 0.5;  // exact: whole when `lower` is even
  // A tie goes up only from an odd lower: 2.5 stays 2, 3.5 becomes 4.
  bool up = rest > 0.5 || (rest == 0.5 && std::floor(half) != half);
  return up ? lower + 1.0 : lower;
}
}  // namespace

int16_t toInt16(double value) {
  if (std::isnan(value)) return 0;
  double rounded = roundHalfEven(value);
  // Limits are tested while still in double, because casting an out-of-range value is undefined.
  if (rounded <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (rounded >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(rounded);
}
