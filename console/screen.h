#pragma once

#include <array>
#include <cstdint>

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

// One character cell: a code page 437 character and its PC attribute
// (foreground in bits 0-3, background in bits 4-6, blink in bit 7).
struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 7;
  friend constexpr bool operator==(Cell, Cell) = default;
};

// The 25 x 80 text screen; rows and columns are numbered from 1 in the console's
// operations and from 0 here.
struct Screen {
  std::array<std::array<Cell, screenColumns>, screenRows> cells{};
  friend bool operator==(const Screen&, const Screen&) = default;
};

// Where the console's cursor stands and how the terminal should show it.
struct CursorView {
  int row = 1;     // 1..25
  int column = 1;  // 1..80 (a full row shows the cursor in column 80)
  bool visible = false;
  bool insertShape = false;  // a block in insert mode, an underline otherwise
  friend constexpr bool operator==(CursorView, CursorView) = default;
};
