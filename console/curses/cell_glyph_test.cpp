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
  for (Case c : cases) EXPECT_EQ(cellGlyph(c.code, false), char32_t(c.standIn)) << int{c.code};
}

TEST(CellGlyph, AsciiStandInsArePrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    char standIn = asciiStandIn(static_cast<uint8_t>(code));
    EXPECT_TRUE(standIn >= ' ' && standIn <= '~') << code;
  }
}

TEST(CellGlyph, GlyphsGoToTheTerminalInUtf8) {
  struct Case {
    char32_t glyph;
    std::string bytes;
  };
  const Case cases[] = {{U'A', "A"},
                        {U'\u00E9', "\xC3\xA9"},
                        {U'\u2554', "\xE2\x95\x94"},
                        {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) EXPECT_EQ(utf8Of(c.glyph), c.bytes) << uint32_t{c.glyph};
}
