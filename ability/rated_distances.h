#pragma once

#include <cstdint>
#include <string_view>

#include "ability/distance_code.h"

// What one race length of the distance menu means for a rated past race.
struct RatedDistance {
  std::string_view refusal;           // not empty: the length cannot be rated
  std::string_view secondTimePrompt;  // the question for the leader's time at the second call
  std::string_view secondCallName;    // the second call as the lengths question names it
  int16_t quartersToSecondCall;       // quarter miles from the 4-furlong call to the second call
};

// The meaning of a menu code, or nullptr for a number the menu does not offer.
const RatedDistance* findRatedDistance(DistanceCode code);

// 2 for the 1 1/4 miles, whose second call is the mile; 1 for every other code.
int16_t quartersToSecondCall(DistanceCode code);
