/*
 * Checks the verdict on names alone, so none of these locales need be installed.
 */
#include "terminal/terminal_locale.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* locale;
  bool utf8;
};

// The path is refused for its slash although it ends in .UTF-8, and UTF-16 because the codeset
// must match in full.
const Case cases[] = {
    {"C.UTF-8", true},
    {"C.utf8", true},
    {"en_US.UTF-8", true},
    {"de_DE.utf8@euro", true},
    {"fr_FR.Utf-8", true},
    {"C", false},
    {"POSIX", false},
    {"en_US", false},
    {"en_US.ISO-8859-1", false},
    {"de_DE@euro", false},
    {"/opt/l/x.UTF-8", false},
    {"ja_JP.eucJP", false},
    {"", false},
    {"xx.UTF-16", false},
};

TEST(TerminalLocale, TellsAUtf8LocaleByItsName) {
  for (const Case& c : cases) EXPECT_EQ(namesUtf8(c.locale), c.utf8) << c.locale;
}

}  // namespace
