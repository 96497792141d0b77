/*
 * Pins down the encoder and the decoder separately with literal bytes, then checks that they undo
 * each other. The decoder's table covers its three outcomes: a character, bytes that can be none,
 * and a beginning that needs more bytes.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, CharactersOfEveryLengthAreEncoded) {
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

// Every way bytes can fail to be a character, and the characters at each length's ends.
TEST(Utf8, BytesAreDecodedOnlyWhereTheyAreACharacterInItsShortestForm) {
  constexpr auto character = Utf8Start::character;
  constexpr auto notUtf8 = Utf8Start::notUtf8;
  constexpr auto cutShort = Utf8Start::cutShort;
  struct Case {
    const char* what;
    std::string bytes;
    Utf8Start::Kind kind;
    // The defaults are what the decoder must return for anything but a character, so those rows
    // give only the kind.
    char32_t code = 0;
    std::size_t length = 0;
  };
  // The zero byte is built with a count, since a string made from a literal would end before it.
  // Literals such as "\xC3" "A" are split because A is a hex digit and would be read into the
  // escape. The range is checked only once all bytes are there, so two bytes of a surrogate are
  // still cut short, while the third makes them not UTF-8.
  const Case cases[] = {
      {"ASCII, the rest not looked at", "A\xFF", character, U'A', 1},
      {"the zero byte", std::string(1, '\0'), character, 0, 1},
      {"the least of two bytes", "\xC2\x80", character, 0x80, 2},
      {"the most of two bytes, then more", "\xDF\xBFx", character, 0x7FF, 2},
      {"the least of three bytes", "\xE0\xA0\x80", character, 0x800, 3},
      {"the last before the surrogates", "\xED\x9F\xBF", character, 0xD7FF, 3},
      {"the first after them", "\xEE\x80\x80", character, 0xE000, 3},
      {"the least of four bytes", "\xF0\x90\x80\x80", character, 0x10000, 4},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", character, 0x10FFFF, 4},
      {"a lone continuation byte", "\x80", notUtf8},
      {"the last continuation byte", "\xBF\x80", notUtf8},
      {"an overlong two-byte form of '/'", "\xC0\xAF", notUtf8},
      {"an overlong two-byte form of DEL", "\xC1\xBF", notUtf8},
      {"an overlong three-byte form", "\xE0\x9F\xBF", notUtf8},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", notUtf8},
      {"the first surrogate", "\xED\xA0\x80", notUtf8},
      {"the last surrogate", "\xED\xBF\xBF", notUtf8},
      {"just past U+10FFFF", "\xF4\x90\x80\x80", notUtf8},
      {"a first byte of what is past U+10FFFF", "\xF5\x80\x80\x80", notUtf8},
      {"the last byte", "\xFF", notUtf8},
      {"two bytes, the second not a continuation",
       "\xC3"
       "A",
       notUtf8},
      {"four bytes, the last not a continuation",
       "\xF0\x9F\x98"
       "A",
       notUtf8},
      {"a first byte alone", "\xC3", cutShort},
      {"three bytes of four", "\xF0\x9F\x98", cutShort},
      {"a surrogate's first two bytes: told only when whole", "\xED\xA0", cutShort},
      {"an overlong form's first byte of three", "\xE0", cutShort},
  };
  for (const Case& c : cases) {
    // No row may have empty bytes, because the decoder reads the first one unconditionally.
    Utf8Start start = utf8Start(c.bytes);
    EXPECT_EQ(start.kind, c.kind) << c.what;
    EXPECT_EQ(start.code, c.code) << c.what;
    EXPECT_EQ(start.length, c.length) << c.what;
  }
}

// What is encoded decodes to itself, at every length.
TEST(Utf8, WhatIsEncodedDecodesBack) {
  // Covers one to four bytes and the highest code point. U+00E9 becomes C3 A9; decoding takes 3
  // from the first byte and 0x29 from the second, and 3 * 64 + 41 is 233, or 0xE9 again.
  for (char32_t code : {U'A', U'\u00E9', U'\u2554', U'\U0001F600', U'\U0010FFFF'}) {
    std::string bytes = utf8Of(code);
    Utf8Start start = utf8Start(bytes);
    EXPECT_EQ(start.kind, Utf8Start::character) << uint32_t{code};
    EXPECT_EQ(start.code, code);
    EXPECT_EQ(start.length, bytes.size());
  }
}
