#pragma once

#include <cstdint>

// A moment in UTC, by the calendar. Worked out by arithmetic alone: gmtime would first read
// the machine's time zone, which a UTC stamp has no use for.
struct UtcTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

UtcTime utcTime(int64_t secondsSinceEpoch);
