#pragma once

#include <ostream>

#include "printer/printer.h"

// Lets the tests' failure messages name a condition instead of showing its number.
inline void PrintTo(PrinterCondition condition, std::ostream* out) {
  constexpr const char* names[] = {"ok",         "unavailable", "timeout",
                                   "outOfPaper", "fault",       "ioError"};
  *out << names[static_cast<int>(condition)];
}
