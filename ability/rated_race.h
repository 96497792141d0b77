#pragma once

#include <optional>

#include "ability/distance_code.h"
#include "ability/fifths_time.h"
#include "console/question_id.h"

class Console;

// One past race as the handicapper enters it, with the leader's times turned into seconds.
struct RatedRace {
  DistanceCode distanceCode = 0;   // 2..11
  FifthsTime fourFurlongTime = 0;  // the leader after 4 furlongs, as typed
  FifthsTime secondCallTime = 0;   // at the second call; the six-furlong time where a table has one
  float fourFurlongLengths = 0;    // the horse's lengths behind, as typed
  float secondCallLengths = 0;
  float halfMileSeconds = 0;
  float secondCallSeconds = 0;
  float leaderQuarterSeconds = 0;  // the leader's 2 furlongs after the 4-furlong call
};

// The record of a race from what was typed: the final time goes through the six-furlong table
// of its length once, and the seconds follow from the times.
RatedRace makeRatedRace(DistanceCode code, FifthsTime fourFurlongTime, FifthsTime typedSecondTime,
                        float fourFurlongLengths, float secondCallLengths);

// Asks the race length from the distance menu, then the times and lengths. A length that
// cannot be rated is shown for 2 seconds and gives nothing; a number the menu does not offer
// asks the length again. `pass` is the question of the pass's first step: the pass and the horse.
std::optional<RatedRace> askRatedRace(Console& console, QuestionId pass);
