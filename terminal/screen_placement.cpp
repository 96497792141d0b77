/*
 * Halves the spare rows and columns, rounding down, to centre the screen on the terminal.
 */
#include "terminal/screen_placement.h"

#include "console/screen.h"

ScreenPlacement placeScreen(TerminalSize size) {
  if (size.rows < screenRows || size.columns < screenColumns) return ScreenPlacement{};
  return ScreenPlacement{true, (size.rows - screenRows) / 2, (size.columns - screenColumns) / 2};
}
