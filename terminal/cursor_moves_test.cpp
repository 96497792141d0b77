/*
 * Compares cheapestMove with exact bytes, first for an xterm-like terminal that has all the ways,
 * then for one that has only the full cursor address.
 */
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/xterm_like_capabilities.h"

namespace {

TEST(CursorMoves, TakeTheShortestWayTheTerminalHas) {
  struct Case {
    const char* what;
    std::optional<TerminalPlace> from;
    TerminalPlace to;
    std::string bytes;
  };
  // The lengths decide: from column 70 to 8, "\033[9G" takes four bytes and "\033[62D" five. From
  // column 60 to 1, "\r\033[C" and "\033[2G" both take four, so that case also pins the order in
  // which cheapestMove lists its ways.
  const Case cases[] = {
      {"already there", TerminalPlace{4, 10}, {4, 10}, ""},
      {"one back", TerminalPlace{4, 10}, {4, 9}, "\b"},
      {"three back", TerminalPlace{4, 10}, {4, 7}, "\b\b\b"},
      {"to the row's start", TerminalPlace{4, 30}, {4, 0}, "\r"},
      {"far back along the row", TerminalPlace{4, 70}, {4, 38}, "\033[32D"},
      {"to a column by its number", TerminalPlace{4, 70}, {4, 8}, "\033[9G"},
      {"one on", TerminalPlace{4, 10}, {4, 11}, "\033[C"},
      {"far on", TerminalPlace{4, 10}, {4, 50}, "\033[40C"},
      {"near the row's start", TerminalPlace{4, 60}, {4, 1}, "\r\033[C"},
      {"another row", TerminalPlace{4, 10}, {5, 10}, "\033[6;11H"},
      {"from nowhere known", std::nullopt, {4, 10}, "\033[5;11H"},
      {"home from nowhere known", std::nullopt, {0, 0}, "\033[H"},
  };
  for (const Case& c : cases) EXPECT_EQ(cheapestMove(xtermLike(), c.from, c.to), c.bytes) << c.what;
}

TEST(CursorMoves, MissingWaysAreNotTaken) {
  TerminalCapabilities can;
  // The %i makes both parameters count from 1, so row 4, column 9 is sent as 5;10.
  can.cursorAddress = "\033[%i%p1%d;%p2%dH";
  EXPECT_EQ(cheapestMove(can, TerminalPlace{4, 10}, {4, 9}), "\033[5;10H");
  EXPECT_EQ(cheapestMove(can, std::nullopt, {0, 0}), "\033[1;1H");
}

}  // namespace
