#include "console/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/scripted_terminal.h"

namespace {

// The status line stands centred on the last row over what the screen holds there, in its own
// colours, cut to the row; the rows above it and the cells beside it are left as they are.
TEST(StatusLine, StandsCentredOnTheLastRowInItsColours) {
  Screen screen;
  for (auto& row : screen.cells) row.fill(Cell{'.', 0x1E});
  struct Case {
    std::string line;
    std::string lastRow;
  };
  const std::string dots(80, '.');
  const Case cases[] = {
      {"", dots},
      {"kept", dots.substr(0, 38) + "kept" + dots.substr(42)},
      {"odd", dots.substr(0, 38) + "odd" + dots.substr(41)},
      {std::string(85, 'x'), std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Screen shown = withStatusLine(screen, {c.line, 0x0E});
    EXPECT_EQ(screenRow(shown, screenRows), c.lastRow);
    for (const Cell& cell : shown.cells[screenRows - 1]) {
      EXPECT_EQ(cell.attribute, cell.character == '.' ? 0x1E : 0x0E);
    }
    for (int row = 1; row < screenRows; ++row) EXPECT_EQ(screenRow(shown, row), dots);
  }
}

}  // namespace
