#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ability/distance_code.h"
#include "ability/fifths_time.h"

// One row of a grid: the six-furlong times for the typed fifths digits 0..4 of one whole
// second of final time.
using FifthsRow = std::array<FifthsTime, 5>;

// A cell of a grid that no typed time reaches.
constexpr FifthsTime notInTable = 0.0f;

// The final times of one race length beside the final time of an equivalent 6-furlong race.
// Row r holds the typed times firstSeconds + r and its fifths.
struct SixFurlongTable {
  DistanceCode code;
  int16_t firstSeconds;
  std::span<const FifthsRow> rows;
};

// The tables of 5, 5 1/2, 6 1/2 and 7 furlongs (codes 2, 3, 5 and 6).
std::span<const SixFurlongTable> sixFurlongTables();

// The typed final time that cell `digit` of row `row` stands for, as a 32-bit real.
FifthsTime typedTimeOf(const SixFurlongTable& table, int row, int digit);

// The six-furlong time of the row whose typed time equals `typed` in 32-bit reals; `typed`
// itself when the code has no table or no row matches.
FifthsTime sixFurlongEquivalent(DistanceCode code, FifthsTime typed);
