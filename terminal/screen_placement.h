#pragma once

// Where the 25 x 80 screen stands on a terminal of some size.

struct TerminalSize {
  int rows = 0;
  int columns = 0;
  friend constexpr bool operator==(TerminalSize, TerminalSize) = default;
};

// `top` and `left` are the terminal row and column (from 0) of the screen's top-left cell.
struct ScreenPlacement {
  bool fits = false;
  int top = 0;
  int left = 0;
  friend constexpr bool operator==(ScreenPlacement, ScreenPlacement) = default;
};

// A larger terminal shows the screen in its middle (an odd spare row or column goes below or
// to the right); a smaller one cannot show it at all.
ScreenPlacement placeScreen(TerminalSize size);
