/*
 * Reads dates of eight digits, writes them with dashes and counts the days between two. Calendar
 * work is left to std::chrono.
 */
#include "pastperf/calendar_date.h"

#include <chrono>
#include <cstdio>

namespace {
std::chrono::sys_days daysOf(CalendarDate date) {
  return std::chrono::year_month_day{std::chrono::year{date.year},
                                     std::chrono::month{static_cast<unsigned>(date.month)},
                                     std::chrono::day{static_cast<unsigned>(date.day)}};
}

int digitsValue(std::string_view digits) {
  int value = 0;
  for (char digit : digits) value = value * 10 + (digit - '0');
  return value;
}
}  // namespace

std::optional<CalendarDate> parseFileDate(std::string_view text) {
  // Length and digits are tested first, because digitsValue takes any character for a digit.
  if (text.size() != 8) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  CalendarDate date{digitsValue(text.substr(0, 4)), digitsValue(text.substr(4, 2)),
                    digitsValue(text.substr(6, 2))};
  std::chrono::year_month_day checked{std::chrono::year{date.year},
                                      std::chrono::month{static_cast<unsigned>(date.month)},
                                      std::chrono::day{static_cast<unsigned>(date.day)}};
  // Refuses days the month lacks: 20250229 fails, 20240229 passes.
  if (!checked.ok()) return std::nullopt;
  return date;
}

std::string isoDate(CalendarDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Negative when `later` comes first, 0 for the same day; 2025-12-28 to 2026-01-03 gives 6.
int daysBetween(CalendarDate earlier, CalendarDate later) {
  return static_cast<int>((daysOf(later) - daysOf(earlier)).count());
}
