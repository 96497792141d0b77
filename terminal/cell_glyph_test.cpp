#include "terminal/cell_glyph.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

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
  for (Case c : cases) EXPECT_EQ(cellGlyph(c.code, false), char32_t(c.standIn)) << int{c.code};
}

TEST(CellGlyph, AsciiStandInsArePrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    char standIn = asciiStandIn(static_cast<uint8_t>(code));
    EXPECT_TRUE(standIn >= ' ' && standIn <= '~') << code;
  }
}

// The screen keeps one cell for each glyph: none may be one the C library counts as wide (or
// as no character at all), or the rest of its row would be pushed aside.
TEST(CellGlyph, EveryUnicodeGlyphTakesOneCell) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = cellGlyph(static_cast<uint8_t>(code), true);
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << code;
  }
  std::setlocale(LC_CTYPE, "C");
}
