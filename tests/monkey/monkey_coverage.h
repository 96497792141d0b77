#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tests/monkey/spot.h"

// What the monkey has seen of the program: the spots it waited at, each step from one spot to
// the next (a branch taken), and named events such as a rejected answer or a printer failure.
struct Coverage {
  std::array<int64_t, spotCount> visits{};
  std::array<std::array<int64_t, spotCount>, spotCount> steps{};
  std::map<std::string, int64_t, std::less<>> events;
  std::size_t longestName = 0;
  std::size_t longestTrack = 0;
  int mostHorsesInARace = 0;
  int mostPassesForAHorse = 0;
};

void countStep(Coverage& coverage, Spot from, Spot to);
void countEvent(Coverage& coverage, std::string_view event);
int64_t stepsBetween(const Coverage& coverage, Spot from, Spot to);
int64_t eventCount(const Coverage& coverage, std::string_view event);
