/*
 * Lays the text over a copy of the screen, so the caller's own screen keeps its last row.
 */
#include "console/status_line.h"

#include <algorithm>

Screen withStatusLine(const Screen& screen, const StatusLine& line) {
  Screen shown = screen;
  std::string_view text = line.text;
  text = text.substr(0, std::min<std::size_t>(text.size(), screenColumns));
  // Counted from 0, with the odd cell left over on the right: 3 characters start at 77 / 2 = 38.
  // The cut above keeps this unsigned subtraction from wrapping.
  auto column = static_cast<std::size_t>(screenColumns - text.size()) / 2;
  for (char character : text) {
    shown.cells[screenRows - 1][column++] = Cell{static_cast<uint8_t>(character), line.attribute};
  }
  return shown;
}
