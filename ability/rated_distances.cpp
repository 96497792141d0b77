/*
 * Looks up what a menu code means for rating: whether the length is refused, and if not, where its
 * second call falls and how the questions name it. Both functions rest on one constant table, and
 * quartersToSecondCall goes through findRatedDistance so that the range check stands in one place.
 */
#include "ability/rated_distances.h"

#include <array>

namespace {
constexpr std::string_view tooShort = "Don't use such a short race -- choose another...";
constexpr std::string_view tooLong = "Don't use such a long race -- choose another...";
constexpr std::string_view endTime = "Time at end of race (in seconds and fifths)";
constexpr std::string_view sixFurlongTime = "Time after 6 furlongs (in seconds and fifths)";
constexpr std::string_view mileTime = "Time after a mile (in seconds and fifths)";
constexpr std::string_view atEnd = "at end of race";
constexpr std::string_view afterSix = "after 6 furlongs";
constexpr std::string_view afterMile = "after a mile";

// Indexed by code - 1.
constexpr std::array<RatedDistance, 12> ratedDistances = {{
    {tooShort, "", "", 1},              // 4 1/2 furlongs
    {"", endTime, atEnd, 1},            // 5 furlongs
    {"", endTime, atEnd, 1},            // 5 1/2 furlongs
    {"", endTime, atEnd, 1},            // 6 furlongs
    {"", endTime, atEnd, 1},            // 6 1/2 furlongs
    {"", endTime, atEnd, 1},            // 7 furlongs
    {"", sixFurlongTime, afterSix, 1},  // 1 mile
    {"", sixFurlongTime, afterSix, 1},  // 1 mile 70 yards
    {"", sixFurlongTime, afterSix, 1},  // 1 1/16 miles
    {"", sixFurlongTime, afterSix, 1},  // 1 1/8 miles
    {"", mileTime, afterMile, 2},       // 1 1/4 miles
    {tooLong, "", "", 1},               // 1 1/2 miles
}};
}  // namespace

const RatedDistance* findRatedDistance(DistanceCode code) {
  // Must come before the indexing: code 1 is row 0 and code 12 row 11, while 0 or 13 gives
  // nullptr.
  if (code < 1 || code > static_cast<int>(ratedDistances.size())) return nullptr;
  return &ratedDistances[code - 1];
}

int16_t quartersToSecondCall(DistanceCode code) {
  const RatedDistance* distance = findRatedDistance(code);
  // The result is used as a divisor, so a code off the menu gets 1. A gain of 3 lengths stays 3,
  // but becomes 1.5 for code 11.
  return distance == nullptr ? 1 : distance->quartersToSecondCall;
}
