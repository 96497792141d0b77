#pragma once

#include <optional>

#include "pastperf/answer_rules.h"

// The form interview's answers, from the horse's records. "The last race" is the horse's newest
// past race, or during the dirt re-check the dirt race question 19 finds; "the race before" is
// the one after it in the file.

// The past race question 19 finds: the newest dirt race after the last one, or nothing.
std::optional<int> recentDirtRace(const HorseRecord& horse);

std::optional<ComputedAnswer> racedWithin28Days(const Asked& asked);            // 1
std::optional<ComputedAnswer> stakesOrAllowanceHorse(const Asked& asked);       // 2
std::optional<ComputedAnswer> fourRecentWorkouts(const Asked& asked);           // 3
std::optional<ComputedAnswer> surfaceToday(const Asked& asked);                 // 4
std::optional<ComputedAnswer> surfaceOfLastRace(const Asked& asked);            // 5
std::optional<ComputedAnswer> ranOnTurf(const Asked& asked);                    // 6
std::optional<ComputedAnswer> goodTurfForm(const Asked& asked);                 // 7
std::optional<ComputedAnswer> wonLastRace(const Asked& asked);                  // 8
std::optional<ComputedAnswer> wonByMoreThan3(const Asked& asked);               // 9
std::optional<ComputedAnswer> aheadByMoreThan1AtFirstCall(const Asked& asked);  // 10
std::optional<ComputedAnswer> gainOf5(const Asked& asked);                      // 11
std::optional<ComputedAnswer> finishedSecond(const Asked& asked);               // 12
std::optional<ComputedAnswer> closeAtTwoCalls(const Asked& asked);              // 13
std::optional<ComputedAnswer> inContention(const Asked& asked);                 // 14
std::optional<ComputedAnswer> closeAtAnyCall(const Asked& asked);               // 15
std::optional<ComputedAnswer> moderateClassDrop(const Asked& asked);            // 16
std::optional<ComputedAnswer> gainOf3(const Asked& asked);                      // 17
std::optional<ComputedAnswer> droppingInClass(const Asked& asked);              // 18
std::optional<ComputedAnswer> dirtRaceBeforeLastTurfRace(const Asked& asked);   // 19
std::optional<ComputedAnswer> steepClassDrop(const Asked& asked);               // 20
std::optional<ComputedAnswer> raceBeforeWithin28Days(const Asked& asked);       // 21
std::optional<ComputedAnswer> worsePerformance(const Asked& asked);             // 22
std::optional<ComputedAnswer> strongerPerformance(const Asked& asked);          // 23

// Early speed: within 2 lengths (question 1) or 5 (question 2) of the lead at the 1st call.
std::optional<ComputedAnswer> earlySpeedAtFirstCall(const Asked& asked);
