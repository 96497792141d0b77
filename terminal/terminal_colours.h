#pragma once

#include <array>
#include <cstdint>

// The PC's text colours by number on a terminal's colours, which count in ANSI order
// (PC 1 is blue and 4 red; ANSI 1 is red and 4 blue). 8..15 are the bright forms of 0..7.
constexpr std::array<int16_t, 16> ansiColourOfPc = {0, 4,  2,  6,  1, 5,  3,  7,
                                                    8, 12, 10, 14, 9, 13, 11, 15};

// How one PC attribute is drawn on a terminal.
struct CellStyle {
  int16_t foreground = 7;  // a terminal colour
  int16_t background = 0;
  bool bold = false;
  bool blink = false;
  friend constexpr bool operator==(CellStyle, CellStyle) = default;
};

// `colours` is what the terminal offers (0 when it has none). With fewer than 16, the bright
// foregrounds become their dark forms in bold.
CellStyle cellStyle(uint8_t attribute, int colours);
