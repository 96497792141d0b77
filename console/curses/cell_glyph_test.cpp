/*
 * Checks the glyph lookup at sample codes for both kinds of terminal, and the ASCII table at all
 * 256 codes.
 */
#include "console/curses/cell_glyph.h"

#include <gtest/gtest.h>

TEST(CellGlyph, UnicodeTerminalsGetTheCodePageGlyphs) {
  EXPECT_EQ(cellGlyph(201, true), U'\u2554');
  EXPECT_EQ(cellGlyph(1, true), U'\u263A');
  EXPECT_EQ(cellGlyph(0, true), U' ');
  EXPECT_EQ(cellGlyph('A', true), U'A');
}

TEST(CellGlyph, AsciiTerminalsGetFrameStandIns) {
  struct Case {
    uint8_t code;
    char standIn;
  };
  constexpr Case cases[] = {{201, '+'}, {187, '+'}, {200, '+'}, {188, '+'}, {205, '='},
                            {186, '|'}, {196, '-'}, {179, '|'}, {176, '#'}, {219, '#'},
                            {0, ' '},   {255, ' '}, {'A', 'A'}, {'~', '~'}, {130, 'e'}};
  // Streamed as an int, since a uint8_t would print as a character.
  for (Case c : cases) EXPECT_EQ(cellGlyph(c.code, false), char32_t(c.standIn)) << int{c.code};
}

TEST(CellGlyph, AsciiStandInsArePrintableAscii) {
  // An int counter can reach 256; a uint8_t would wrap to 0 and loop forever.
  for (int code = 0; code < 256; ++code) {
    char standIn = asciiStandIn(static_cast<uint8_t>(code));
    EXPECT_TRUE(standIn >= ' ' && standIn <= '~') << code;
  }
}
