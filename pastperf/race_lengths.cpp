#include "pastperf/race_lengths.h"

#include <algorithm>
#include <cstdlib>

#include "ability/rated_distances.h"

namespace {
// The distance menu's lengths, a furlong being 220 yards.
constexpr MenuLength lengths[] = {
    {1, 990, "4 1/2 furlongs"}, {2, 1100, "5 furlongs"},     {3, 1210, "5 1/2 furlongs"},
    {4, 1320, "6 furlongs"},    {5, 1430, "6 1/2 furlongs"}, {6, 1540, "7 furlongs"},
    {7, 1760, "1 mile"},        {8, 1830, "1 mile 70 yds."}, {9, 1870, "1 1/16 miles"},
    {10, 1980, "1 1/8 miles"},  {11, 2200, "1 1/4 miles"},   {12, 2640, "1 1/2 miles"},
};

using enum SecondTime;
// Indexed by code - 2. In sprints the half mile is the 2nd call, except in races of 5 and
// 5 1/2 furlongs, whose 2nd call is at 3/8 and whose stretch call is at (or half a furlong past)
// the half; in routes it is the 1st call.
constexpr CallsRead callsRead[] = {
    {finalTime, stretchCall, finishCall},  // 5 furlongs
    {finalTime, stretchCall, finishCall},  // 5 1/2 furlongs
    {finalTime, secondCall, finishCall},   // 6 furlongs
    {finalTime, secondCall, finishCall},   // 6 1/2 furlongs
    {finalTime, secondCall, finishCall},   // 7 furlongs
    {sixFurlongs, firstCall, secondCall},  // 1 mile
    {sixFurlongs, firstCall, secondCall},  // 1 mile 70 yards
    {sixFurlongs, firstCall, secondCall},  // 1 1/16 miles
    {sixFurlongs, firstCall, secondCall},  // 1 1/8 miles
    {mile, firstCall, secondCall},         // 1 1/4 miles: the 2nd call is the mile
};
}  // namespace

std::span<const MenuLength> menuLengths() { return lengths; }

const MenuLength* exactMenuLength(int yards) {
  const auto* found = std::ranges::find(lengths, yards, &MenuLength::yards);
  return found == std::end(lengths) ? nullptr : found;
}

const MenuLength& nearestMenuLength(int yards) {
  const MenuLength* nearest = &lengths[0];
  for (const MenuLength& length : lengths) {
    // Strictly nearer only: the menu runs from short to long, so a tie keeps the shorter.
    if (std::abs(length.yards - yards) < std::abs(nearest->yards - yards)) nearest = &length;
  }
  return *nearest;
}

const CallsRead* callsReadFor(DistanceCode code) {
  if (code < 2 || code > 11) return nullptr;
  return &callsRead[code - 2];
}

std::string_view refusalOf(DistanceCode code) {
  const RatedDistance* distance = findRatedDistance(code);
  return distance == nullptr ? std::string_view{} : distance->refusal;
}
