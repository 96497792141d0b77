#pragma once

#include <memory>

#include "console/terminal.h"

// The monotonic system clock.
class SystemClock final : public Clock {
 public:
  int64_t nowMs() override;
  void sleepMs(int64_t ms) override;
};

// Takes over the real terminal (ncursesw). When standard input or output is not a terminal it
// says so on standard error and ends the program with status 2.
std::unique_ptr<Terminal> openTerminal(Clock& clock);
