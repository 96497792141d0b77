/*
 * Checks the two directions of the code page 437 mapping against each other and against known
 * glyphs, including the blanks and characters that have no byte.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

// Starts at 1 because byte 0 does not come back as itself. The assertion stops the test before an
// empty optional is read.
TEST(Cp437, EveryByteFrom1To255ComesBackFromItsGlyph) {
  for (int code = 1; code < 256; ++code) {
    std::optional<uint8_t> back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, ByteZeroIsABlankThatReadsBackAsSpace) {
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  EXPECT_EQ(unicodeToCp437(U' '), uint8_t{32});
}

TEST(Cp437, FrameCharactersAreTheDoubleLineBoxGlyphs) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  constexpr Case cases[] = {{176, U'\u2591'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},
                            {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}};
  // The code is widened to `int` so that a failure prints a number and not a character.
  for (Case c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.glyph) << int{c.code};
}

TEST(Cp437, ControlCodesHaveTheirPcGlyphs) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  constexpr Case cases[] = {{1, U'\u263A'},  {3, U'\u2665'},  {7, U'\u2022'},  {13, U'\u266A'},
                            {27, U'\u2190'}, {31, U'\u25BC'}, {127, U'\u2302'}};
  for (Case c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.glyph) << int{c.code};
}

TEST(Cp437, UpperHalfHoldsAccentsGreekAndTheBlankAtTheEnd) {
  EXPECT_EQ(cp437ToUnicode(128), U'\u00C7');
  EXPECT_EQ(cp437ToUnicode(130), U'\u00E9');
  EXPECT_EQ(cp437ToUnicode(225), U'\u00DF');
  EXPECT_EQ(cp437ToUnicode(227), U'\u03C0');
  // The no-break space, distinct from 32, lets byte 255 survive the round trip.
  EXPECT_EQ(cp437ToUnicode(255), U'\u00A0');
  for (int code = 32; code < 127; ++code) {
    EXPECT_EQ(cp437ToUnicode(static_cast<uint8_t>(code)), static_cast<char32_t>(code));
  }
}

// U+0080 would fit in a byte, so the lookup must go by glyph and not by value.
TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  for (char32_t glyph : {U'\u20AC', U'\u00F8', U'\u0080', U'\u4E2D', U'\U0001F600'}) {
    EXPECT_FALSE(unicodeToCp437(glyph).has_value()) << static_cast<uint32_t>(glyph);
  }
}
