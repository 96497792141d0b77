#pragma once

#include <cstdint>

// The clock the pauses are counted on, in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() = 0;
  // Sleeps without looking at the keyboard.
  virtual void sleepMs(int64_t ms) = 0;
};
