#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

TEST(TerminalColours, PcColoursTakeTheirAnsiNumbers) {
  struct Case {
    uint8_t pc;
    int16_t ansi;
  };
  // Blue and red, cyan and brown swap places; the bright ones follow their dark forms.
  constexpr Case cases[] = {{0, 0}, {1, 4},  {2, 2},   {3, 6},  {4, 1},   {6, 3},  {7, 7},
                            {8, 8}, {9, 12}, {11, 14}, {12, 9}, {14, 11}, {15, 15}};
  for (Case c : cases) {
    EXPECT_EQ(cellStyle(c.pc, 256).foreground, c.ansi) << int{c.pc};
    EXPECT_FALSE(cellStyle(c.pc, 256).bold) << int{c.pc};
  }
}

TEST(TerminalColours, EightColourTerminalsShowBrightColoursInBold) {
  EXPECT_EQ(cellStyle(14, 8), (CellStyle{3, 0, true, false}));  // yellow: bold brown
  EXPECT_EQ(cellStyle(11, 8), (CellStyle{6, 0, true, false}));  // light cyan: bold cyan
  EXPECT_EQ(cellStyle(2, 8), (CellStyle{2, 0, false, false}));  // green stays green
  EXPECT_EQ(cellStyle(15, 0), (CellStyle{7, 0, true, false}));  // no colours: bold
}

TEST(TerminalColours, BackgroundAndBlinkComeFromTheHighBits) {
  EXPECT_EQ(cellStyle(0x1E, 256), (CellStyle{11, 4, false, false}));  // yellow on blue
  EXPECT_EQ(cellStyle(0x87, 256), (CellStyle{7, 0, false, true}));    // blinking grey
  EXPECT_EQ(cellStyle(0x47, 16), (CellStyle{7, 1, false, false}));    // grey on red
}
