#pragma once

#include <cstdint>

#include "console/clock.h"

// The monotonic system clock.
class SystemClock final : public Clock {
 public:
  int64_t nowMs() override;
  void sleepMs(int64_t ms) override;
};
