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
