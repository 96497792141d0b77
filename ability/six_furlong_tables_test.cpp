#include "ability/six_furlong_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The number a user gets by typing the time: the prompted input reads it as a 32-bit real.
float typedAsText(int seconds, int digit) {
  std::string text = std::to_string(seconds) + "." + std::to_string(digit);
  return std::strtof(text.c_str(), nullptr);
}

// The time `fifths` fifths of a second after `seconds` whole seconds, as typed.
float typedFifths(int seconds, int fifths) { return typedAsText(seconds + fifths / 5, fifths % 5); }

// The shape every table has: a gapless run of this many typed times a fifth apart from its
// first, whose six-furlong times run from 69.2 up to its last, never getting faster as the typed
// time grows.
struct Shape {
  DistanceCode code;
  int firstSeconds, firstDigit;
  int times;
  FifthsTime last;
};
const Shape shapes[] = {
    {2, 57, 2, 26, 75.4f},
    {3, 63, 2, 31, 76.0f},
    {5, 75, 3, 38, 76.0f},
    {6, 81, 4, 42, 76.0f},
};
}  // namespace

TEST(SixFurlongTables, EveryCellIsFoundByItsTypedTime) {
  for (const SixFurlongTable& table : sixFurlongTables()) {
    for (int row = 0; row < static_cast<int>(table.rows.size()); ++row) {
      for (int digit = 0; digit < 5; ++digit) {
        FifthsTime cell = table.rows[row][digit];
        if (cell == notInTable) continue;
        float typed = typedAsText(table.firstSeconds + row, digit);
        EXPECT_EQ(typedTimeOf(table, row, digit), typed);
        EXPECT_EQ(sixFurlongEquivalent(table.code, typed), cell)
            << "code " << table.code << " time " << typed;
      }
    }
  }
}

// The tables' cells have the shape.
TEST(SixFurlongTables, RunFromSixtyNineTwoWithoutGettingFaster) {
  auto tables = sixFurlongTables();
  ASSERT_EQ(tables.size(), std::size(shapes));
  for (size_t t = 0; t < tables.size(); ++t) {
    const SixFurlongTable& table = tables[t];
    EXPECT_EQ(table.code, shapes[t].code);
    std::vector<FifthsTime> run;
    bool ended = false;
    for (const FifthsRow& row : table.rows) {
      for (FifthsTime cell : row) {
        if (cell == notInTable) {
          ended = ended || !run.empty();
          continue;
        }
        EXPECT_FALSE(ended) << "a gap inside the table of code " << table.code;
        if (!run.empty()) {
          EXPECT_LE(run.back(), cell);
        }
        run.push_back(cell);
      }
    }
    EXPECT_EQ(static_cast<int>(run.size()), shapes[t].times);
    EXPECT_EQ(run.front(), 69.2f);
    EXPECT_EQ(run.back(), shapes[t].last);
  }
}

// The conversion by typed times has the shape: its six-furlong times are whole fifths, and
// they never decrease along a row of the grid nor down its rows.
TEST(SixFurlongConversion, EachTableRisesFromSixtyNineTwoWithoutGettingFaster) {
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(testing::Message() << "code " << shape.code);
    std::vector<float> run;
    for (int i = 0; i < shape.times; ++i) {
      const float time = typedFifths(shape.firstSeconds, shape.firstDigit + i);
      const float sixFurlong = sixFurlongEquivalent(shape.code, time);
      const long tenths = std::lround(sixFurlong * 10.0);
      EXPECT_EQ(sixFurlong, static_cast<float>(tenths / 10.0)) << time;
      EXPECT_LE(tenths % 10, 4) << time << " gives " << sixFurlong;
      if (!run.empty()) {
        EXPECT_LE(run.back(), sixFurlong) << time;
      }
      EXPECT_GE(sixFurlong, 69.2f) << time;
      EXPECT_LE(sixFurlong, shape.last) << time;
      EXPECT_NE(sixFurlong, time) << "not in the table";
      run.push_back(sixFurlong);
    }
    EXPECT_EQ(run.front(), 69.2f);
    EXPECT_EQ(run.back(), shape.last);
  }
}
