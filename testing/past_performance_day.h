#pragma once

#include <string>
#include <vector>

#include "testing/past_performance_line.h"

// A whole day's past-performance file for the tests and the figures: `races` races at AQU on
// 2025-12-28 of `horses` horses each, every horse with one to four past races that the method
// can rate, its figures varied from horse to horse so that no two rows of a table are alike.

namespace past_performance_day {

// The dates of the past races, newest first, three weeks apart.
inline const char* pastDate(int k) {
  static const char* const dates[] = {"20251207", "20251116", "20251026", "20251005"};
  return dates[k];
}

// Past race k + 1 of the horse: 6 furlongs of dirt, a claiming race, the leader's times and the
// horse's place and lengths at each call from `seed`.
inline void setPastRace(PastPerformanceLine& line, int k, int seed) {
  const int places[] = {field::pastFirstCallPosition, field::pastSecondCallPosition,
                        field::pastStretchPosition, field::pastFinishPosition};
  const int either[] = {field::pastFirstCallLeadOrBehind, field::pastSecondCallLeadOrBehind,
                        field::pastStretchLeadOrBehind, field::pastFinishLeadOrBehind};
  const int behind[] = {field::pastFirstCallBehind, field::pastSecondCallBehind,
                        field::pastStretchBehind, field::pastFinishBehind};
  line.set({bare(field::pastDate + k, pastDate(k)), bare(field::pastYards + k, "1320"),
            quoted(field::pastSurface + k, "D"), quoted(field::pastRaceType + k, "C"),
            bare(field::pastClaimingPrice + k, "25000"), bare(field::pastPurse + k, "30000"),
            bare(field::pastFourFurlongTime + k,
                 std::to_string(45 + seed % 2) + "." + std::to_string(10 + seed % 80)),
            bare(field::pastFinalTime + k,
                 std::to_string(70 + seed % 3) + "." + std::to_string(10 + (seed * 7) % 80))});
  for (int call = 0; call < 4; ++call) {
    int place = 1 + (seed + call) % 7;
    std::string lengths = std::to_string((seed + call) % 9) + ".5";
    line.set({bare(places[call] + k, std::to_string(place)), bare(either[call] + k, lengths),
              bare(behind[call] + k, place == 1 ? "" : lengths)});
  }
}

// Horse `horse` (from 1) of race `race`: a 25000 claimer over 6 furlongs of dirt, its past races
// and four works.
inline PastPerformanceLine horseOfDay(int race, int horse) {
  std::string name = "HORSE " + std::to_string(race) + "-" + std::to_string(horse);
  PastPerformanceLine line = entryLine(race, name);
  line.set({bare(field::postPosition, std::to_string(horse)),
            quoted(field::programNumber, std::to_string(horse)), quoted(field::raceType, "C"),
            bare(field::purse, "30000"), bare(field::raceClaimingPrice, "25000"),
            bare(field::horseClaimingPrice, "25000"), bare(field::turfStarts, "0")});
  int seed = race * 31 + horse * 17;
  int pastRaces = 1 + seed % 4;
  for (int k = 0; k < pastRaces; ++k) setPastRace(line, k, seed + k * 5);
  return line;
}

inline std::vector<PastPerformanceLine> dayLines(int races, int horses) {
  std::vector<PastPerformanceLine> lines;
  for (int race = 1; race <= races; ++race) {
    for (int horse = 1; horse <= horses; ++horse) lines.push_back(horseOfDay(race, horse));
  }
  return lines;
}

}  // namespace past_performance_day
