/*
 * Checks fit and offsets together for terminals of exact, larger and smaller size.
 */
#include "terminal/screen_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenPlacement, LargerTerminalsShowTheScreenInTheirMiddle) {
  struct Case {
    TerminalSize size;
    ScreenPlacement placement;
  };
  // 60 x 200 leaves 35 spare rows and 120 spare columns, halved to 17 and 60. Too few rows or
  // columns alone rule out a fit.
  const Case cases[] = {
      {{25, 80}, {true, 0, 0}},  {{32, 100}, {true, 3, 10}},  {{26, 81}, {true, 0, 0}},
      {{27, 82}, {true, 1, 1}},  {{60, 200}, {true, 17, 60}}, {{24, 80}, {false, 0, 0}},
      {{25, 79}, {false, 0, 0}}, {{50, 60}, {false, 0, 0}},   {{0, 0}, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeScreen(c.size), c.placement) << c.size.columns << " x " << c.size.rows;
  }
}

}  // namespace
