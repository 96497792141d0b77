#pragma once

#include <cstdint>
#include <string>

// A form rating code: " Q" (qualified on form), " U" (unconfirmed) or "NQ" (not qualified).
using FormRating = std::string;

// What the form interview hands back to the main flow.
struct FormResult {
  bool dismissed = false;
  FormRating rating;
  int16_t formPoints = 0;
};
