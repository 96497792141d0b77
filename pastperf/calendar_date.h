#pragma once

#include <optional>
#include <string>
#include <string_view>

// A day of the calendar, as the file writes it (YYYYMMDD).
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const CalendarDate&) const = default;
};

// The date of eight digits YYYYMMDD that name a day of the calendar; nothing for any other text.
std::optional<CalendarDate> parseFileDate(std::string_view text);

// "2025-12-28": no comma, so that a line editor takes it as typed.
std::string isoDate(CalendarDate date);

// Days from `earlier` to `later`: negative when `later` comes first.
int daysBetween(CalendarDate earlier, CalendarDate later);
