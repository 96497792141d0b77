#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pastperf/calendar_date.h"

// A day's past performances as plain records, as the file holds them: nothing here is judged
// yet: a number the file leaves blank is nothing, and a time of 0.00 stays 0.

// A figure the file writes as a decimal number.
using FileNumber = std::optional<double>;

// Where the horse stood at a point of call.
struct CallPosition {
  int place = 0;        // 1 led; 0: no place (blank, or a letter)
  std::string letters;  // a call missed, as the file codes it (K lost rider, ...)
};

// One point of call of a past race.
struct PastCall {
  CallPosition position;
  FileNumber behind;        // lengths behind the leader; blank where the horse led
  FileNumber leadOrBehind;  // the lead where the horse led, else as `behind`
};

enum CallIndex { firstCall, secondCall, stretchCall, finishCall, callsKept };

struct PastRace {
  int block = 0;  // k: the race's fields are F + k
  CalendarDate date;
  FileNumber yards;  // negative: about
  std::string surface;
  bool allWeather = false;
  std::string raceType;
  FileNumber claimingPrice;  // the horse's, where it ran for one
  FileNumber purse;
  PastCall calls[callsKept];
  FileNumber fourFurlongTime;  // the leader's, in seconds
  FileNumber sixFurlongTime;
  FileNumber mileTime;
  FileNumber finalTime;
};

struct Workout {
  CalendarDate date;
  FileNumber seconds;  // negative: the best of the day at the distance
  FileNumber yards;
};

struct HorseRecord {
  int lineNumber = 0;  // the file's line, counted from 1
  std::string name;
  std::string programNumber;
  FileNumber postPosition;
  bool scratched = false;
  FileNumber claimingPrice;  // field 14: the price the horse runs for today
  FileNumber turfStarts;
  FileNumber turfWins;
  FileNumber turfPlaces;
  FileNumber daysSinceLastRace;
  std::vector<Workout> workouts;    // those with a date, in the file's order
  std::vector<PastRace> pastRaces;  // newest first, up to the first block without a date
};

// Today's race, from the first line of its horses.
struct RaceRecord {
  int number = 0;
  double yards = 0;  // negative: about
  std::string surface;
  bool allWeather = false;
  std::string raceType;
  FileNumber purse;
  FileNumber claimingPrice;         // field 13: the race's
  std::vector<HorseRecord> horses;  // in the file's order, scratched ones included
};

struct DayRecord {
  std::string track;
  CalendarDate date;
  std::vector<RaceRecord> races;  // in the order the file first names them
};
