#pragma once

#include <string_view>

// The print queue the user's environment names, as CUPS reads it: LPDEST, or else PRINTER,
// which CUPS passes over when it says "lp" (the name of the old default). Empty `name`: the
// environment names none, and the default destination is CUPS's own choice.
struct AskedDestination {
  std::string_view name;
  std::string_view variable;  // "LPDEST" or "PRINTER"
};

// `lpdest` and `printer` are the variables' values, null when not set.
AskedDestination askedDestination(const char* lpdest, const char* printer);
