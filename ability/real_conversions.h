#pragma once

#include <cstdint>
#include <limits>

// Every working value of the rating is a 32-bit real: formulas run in double and are rounded
// once when stored. On IEEE reals every double lies between two floats (infinity included), so
// the rounding is defined for every value.
static_assert(std::numeric_limits<float>::is_iec559);

constexpr float toSingle(double value) { return static_cast<float>(value); }

// The nearest whole number, halves to the even neighbour, limited to -32768..32767.
// A value that is not a number gives 0.
int16_t toInt16(double value);
