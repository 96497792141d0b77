#pragma once

#include <cstdint>

#include "ability/rated_race.h"

// The working values of one rated race, in the order they are found.
struct AbilityWorking {
  float gainLengths = 0;  // ground gained on the leader between the two calls
  int16_t gainSteps = 0;
  float horseHalfMileSeconds = 0;
  int16_t paceSteps = 0;  // 0..9
  float adjustedQuarterSeconds = 0;
  int16_t points = 0;  // 0..26
};

// The steps for a gain in lengths; a loss counts each whole length, halves to even.
int16_t gainStepsFor(float gainLengths);
// The Ability Points band of a corrected quarter time; a time that is not a number earns 0.
int16_t pointsFor(float adjustedQuarterSeconds);

AbilityWorking workAbilityPoints(const RatedRace& race);
// The Ability Points of a race, 0 (slowest) to 26 (fastest).
int16_t scoreAbilityPoints(const RatedRace& race);
