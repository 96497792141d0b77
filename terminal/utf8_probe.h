#pragma once

#include <string>

#include "console/clock.h"

// Whether the terminal takes UTF-8 or is an 8-bit terminal, to which the bytes 0x80-0x9F of
// UTF-8 text are control codes. Asked by writing one two-byte UTF-8 character and asking where
// the cursor went: one column on means UTF-8. The answer never counts as a key.
struct Utf8ProbeResult {
  bool utf8 = false;
  bool answered = false;       // a terminal that has not answered in time counts as 8-bit
  std::string typedMeanwhile;  // the bytes read that were not the answer, to be taken as keys
};

// `cursorAddress` is the terminal's cup. Needs the terminal in raw mode;
// leaves the cell used blank, the cursor anywhere.
Utf8ProbeResult probeUtf8(Clock& clock, const std::string& cursorAddress);
