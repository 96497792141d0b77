#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ability/distance_code.h"
#include "pastperf/file_records.h"
#include "pastperf/past_figures.h"

// Which of a horse's past races the ability rating can rate from the file, and the figures each
// pass types.

struct RatedFigures {
  DistanceCode code = 0;
  Fifths fourFurlongTime;         // the leader's
  Fifths secondTime;              // the leader's: the final time, or at 6 furlongs, or at the mile
  double fourFurlongLengths = 0;  // the horse's at the call at the half mile
  double secondCallLengths = 0;
  std::string fourFurlongSource;  // for the comments: "4 furlongs 45.53"
  std::string secondTimeSource;
  std::string fourFurlongCall;  // "2nd call 0.5 behind"
  std::string secondCall;
};

// A past race, taken or passed over.
struct PastRaceVerdict {
  const PastRace* race = nullptr;
  std::optional<RatedFigures> figures;  // nothing: passed over
  std::string about;  // "1320 yards, code 4 (6 furlongs)", or why the race is passed over
};

// Every past race of the horse, newest first.
std::vector<PastRaceVerdict> judgePastRaces(const HorseRecord& horse);

// The six-furlong table of `code` has a row for the final time `time`; true for a code without
// a table.
bool inSixFurlongTable(DistanceCode code, Fifths time);
