/*
 * Converts the final time of a race at four other lengths into its six-furlong equivalent by
 * searching fixed grids. The race code picks a grid, and each filled cell's typed time is rebuilt
 * from its position and compared with the input. A time that finds no cell comes back unchanged,
 * so callers get no sign of whether a conversion took place.
 */
#include "ability/six_furlong_tables.h"

namespace {
constexpr FifthsTime gap = notInTable;

// The steps between neighbouring cells are uneven on purpose: they are the handicapper's.
// Columns: fifths digit .0 .1 .2 .3 .4 of the typed final time.
constexpr FifthsRow fiveFurlongs[] = {
    {gap, gap, 69.2f, 69.3f, 70.0f},      // 57
    {70.2f, 70.3f, 70.4f, 71.0f, 71.1f},  // 58
    {71.2f, 71.3f, 72.1f, 72.2f, 72.3f},  // 59
    {72.4f, 73.0f, 73.1f, 73.3f, 73.4f},  // 60
    {74.1f, 74.2f, 74.3f, 74.4f, 75.0f},  // 61
    {75.1f, 75.2f, 75.4f, gap, gap},      // 62
};

constexpr FifthsRow fiveAndAHalfFurlongs[] = {
    {gap, gap, 69.2f, 69.3f, 69.4f},      // 63
    {70.1f, 70.2f, 70.3f, 70.4f, 71.0f},  // 64
    {71.1f, 71.2f, 71.3f, 71.4f, 72.1f},  // 65
    {72.2f, 72.3f, 72.4f, 73.0f, 73.1f},  // 66
    {73.3f, 73.4f, 74.0f, 74.1f, 74.2f},  // 67
    {74.3f, 74.4f, 75.0f, 75.1f, 75.2f},  // 68
    {75.3f, 75.4f, 76.0f, gap, gap},      // 69
};

// Neighbouring times may share a result: 76.3 and 76.4 both give 70.2, so a grid cannot be read
// backwards.
constexpr FifthsRow sixAndAHalfFurlongs[] = {
    {gap, gap, gap, 69.2f, 69.3f},        // 75
    {69.4f, 70.0f, 70.1f, 70.2f, 70.2f},  // 76
    {70.3f, 70.4f, 71.0f, 71.0f, 71.1f},  // 77
    {71.2f, 71.3f, 71.4f, 72.0f, 72.1f},  // 78
    {72.2f, 72.3f, 72.4f, 73.0f, 73.1f},  // 79
    {73.2f, 73.3f, 73.4f, 74.0f, 74.1f},  // 80
    {74.2f, 74.3f, 74.4f, 74.4f, 75.0f},  // 81
    {75.1f, 75.2f, 75.3f, 75.4f, 76.0f},  // 82
    {76.0f, gap, gap, gap, gap},          // 83
};

constexpr FifthsRow sevenFurlongs[] = {
    {gap, gap, gap, gap, 69.2f},          // 81
    {69.3f, 69.4f, 70.0f, 70.1f, 70.2f},  // 82
    {70.2f, 70.3f, 70.4f, 70.4f, 71.0f},  // 83
    {71.0f, 71.1f, 71.2f, 71.2f, 71.4f},  // 84
    {72.0f, 72.1f, 72.2f, 72.2f, 72.3f},  // 85
    {72.4f, 72.4f, 73.0f, 73.1f, 73.2f},  // 86
    {73.3f, 73.4f, 74.0f, 74.1f, 74.2f},  // 87
    {74.2f, 74.3f, 74.4f, 74.4f, 75.0f},  // 88
    {75.1f, 75.2f, 75.3f, 75.4f, 76.0f},  // 89
    {76.0f, gap, gap, gap, gap},          // 90
};

// firstSeconds must match the second of the grid's first row; a wrong value would shift every
// typed time in that grid.
constexpr SixFurlongTable tables[] = {
    {2, 57, fiveFurlongs},
    {3, 63, fiveAndAHalfFurlongs},
    {5, 75, sixAndAHalfFurlongs},
    {6, 81, sevenFurlongs},
};
}  // namespace

std::span<const SixFurlongTable> sixFurlongTables() { return tables; }

FifthsTime typedTimeOf(const SixFurlongTable& table, int row, int digit) {
  // Tenths as an exact integer divided once, so the time is the real nearest to what is typed.
  int tenths = 10 * (table.firstSeconds + row) + digit;
  // For code 2, row 1, digit 2: 10 * (57 + 1) + 2 = 582, giving 58.2.
  return static_cast<FifthsTime>(tenths / 10.0);
}

namespace {
FifthsTime lookUp(const SixFurlongTable& table, FifthsTime typed) {
  for (int row = 0; row < static_cast<int>(table.rows.size()); ++row) {
    for (int digit = 0; digit < 5; ++digit) {
      FifthsTime sixFurlongTime = table.rows[row][digit];
      // The gap test keeps 57.1 at code 2 from returning 0. Exact equality is intended: both sides
      // are the nearest 32-bit real, and 58.25 or 58.5 matches no cell.
      if (sixFurlongTime != notInTable && typedTimeOf(table, row, digit) == typed) {
        return sixFurlongTime;
      }
    }
  }
  return typed;
}
}  // namespace

FifthsTime sixFurlongEquivalent(DistanceCode code, FifthsTime typed) {
  for (const SixFurlongTable& table : tables) {
    // One lookup only. At code 3, 63.2 gives 69.2, which is itself a typed time there and would
    // become 76.0 on a second pass.
    if (table.code == code) return lookUp(table, typed);
  }
  return typed;
}
