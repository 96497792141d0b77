#include "ability/six_furlong_tables.h"

#include <gtest/gtest.h>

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

// The shape every table has: a gapless run of typed times, from 69.2 up to its last time,
// never getting faster as the typed time grows.
TEST(SixFurlongTables, RunFromSixtyNineTwoWithoutGettingFaster) {
  struct Shape {
    DistanceCode code;
    int cells;
    FifthsTime last;
  };
  const Shape shapes[] = {{2, 26, 75.4f}, {3, 31, 76.0f}, {5, 38, 76.0f}, {6, 42, 76.0f}};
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
    EXPECT_EQ(static_cast<int>(run.size()), shapes[t].cells);
    EXPECT_EQ(run.front(), 69.2f);
    EXPECT_EQ(run.back(), shapes[t].last);
  }
}
