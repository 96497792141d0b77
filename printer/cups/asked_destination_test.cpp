/*
 * Checks the choice between the two variables with a table of value pairs, without touching the
 * environment.
 */
#include "printer/cups/asked_destination.h"

#include <gtest/gtest.h>

namespace {

TEST(AskedDestination, LpdestComesFirstAndPrinterLpIsPassedOver) {
  // An "lp" in LPDEST is kept as a name; only PRINTER's is dropped.
  const struct {
    const char* lpdest;
    const char* printer;
    std::string_view name;
    std::string_view variable;
  } cases[] = {
      {nullptr, nullptr, "", ""},
      {"Office", nullptr, "Office", "LPDEST"},
      {nullptr, "Office", "Office", "PRINTER"},
      {"Office", "Attic", "Office", "LPDEST"},
      {"", "Attic", "Attic", "PRINTER"},
      {nullptr, "lp", "", ""},
      {nullptr, "", "", ""},
      {"lp", nullptr, "lp", "LPDEST"},
  };
  for (const auto& c : cases) {
    AskedDestination asked = askedDestination(c.lpdest, c.printer);
    // Labels a failure with its row's inputs; "(unset)" keeps null apart from an empty string.
    EXPECT_EQ(asked.name, c.name) << (c.lpdest ? c.lpdest : "(unset)") << " "
                                  << (c.printer ? c.printer : "(unset)");
    EXPECT_EQ(asked.variable, c.variable);
  }
}

}  // namespace
