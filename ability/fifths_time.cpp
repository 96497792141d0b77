/*
 * Splits a time with floor and doubles the remainder, so -0.4 gives 0.2.
 */
#include "ability/fifths_time.h"

#include <cmath>

#include "ability/real_conversions.h"

float fifthsToSeconds(FifthsTime time) {
  if (!std::isfinite(time)) return time;
  double whole = std::floor(static_cast<double>(time));
  return toSingle(whole + 2.0 * (time - whole));
}
