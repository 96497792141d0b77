/*
 * Splits a count of seconds into whole days, read as a date, and the rest, read as the time of
 * day.
 */
#include "journal/utc_time.h"

#include <chrono>

UtcTime utcTime(int64_t secondsSinceEpoch) {
  using namespace std::chrono;
  sys_seconds moment{seconds{secondsSinceEpoch}};
  // floor rounds down before the epoch too: -1 falls on day -1 with 86399 seconds left, 23:59:59.
  sys_days date = floor<days>(moment);
  year_month_day calendar{date};
  hh_mm_ss<seconds> clock{moment - date};
  return UtcTime{
      static_cast<int>(calendar.year()),          static_cast<int>(unsigned(calendar.month())),
      static_cast<int>(unsigned(calendar.day())), static_cast<int>(clock.hours().count()),
      static_cast<int>(clock.minutes().count()),  static_cast<int>(clock.seconds().count())};
}
