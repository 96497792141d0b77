/*
 * Decides for each past race whether the ability rating can use it, and gathers the figures if so.
 * A race passes through a chain of checks: its distance, the method's refusal, its two times, the
 * six-furlong table, then its two calls. The first check that fails ends the chain and its reason
 * becomes the verdict's text, so the order of the checks decides which reason is shown.
 */
#include "pastperf/rated_past_races.h"

#include <algorithm>
#include <cmath>

#include "ability/six_furlong_tables.h"
#include "pastperf/race_lengths.h"

namespace {

const SixFurlongTable* tableOf(DistanceCode code) {
  for (const SixFurlongTable& table : sixFurlongTables()) {
    if (table.code == code) return &table;
  }
  return nullptr;
}

// The row is checked against the table but the digit is not: it must be 0 to 4, as toFifths makes
// it.
bool hasCell(const SixFurlongTable& table, int seconds, int digit) {
  int row = seconds - table.firstSeconds;
  if (row < 0 || row >= static_cast<int>(table.rows.size())) return false;
  return table.rows[row][digit] != notInTable;
}

// The first and last typed times of the table, for a comment: "57.2 to 62.2".
std::string tableRange(const SixFurlongTable& table) {
  // Only the first and last rows are searched. The first digit found is kept while the last is
  // overwritten, so a table whose first row begins at 57.2 and whose last row ends at 62.2 gives
  // "57.2 to 62.2".
  std::string first, last;
  int lastRow = static_cast<int>(table.rows.size()) - 1;
  for (int digit = 0; digit < 5; ++digit) {
    if (first.empty() && hasCell(table, table.firstSeconds, digit)) {
      first = fifthsText({table.firstSeconds, digit});
    }
    if (hasCell(table, table.firstSeconds + lastRow, digit)) {
      last = fifthsText({table.firstSeconds + lastRow, digit});
    }
  }
  return first + " to " + last;
}

struct TimeRead {
  std::optional<Fifths> time;
  std::string source;  // "final time 70.21", or why there is no time
};

// A blank field gives "no final time"; a field that is filled but unusable, such as 0.00, also has
// no time but keeps its figure in the text: "final time 0.00".
TimeRead readTime(const FileNumber& seconds, std::string_view name) {
  std::string source(name);
  if (!seconds) return {std::nullopt, "no " + source};
  return {toFifths(seconds), source + " " + hundredthsText(*seconds)};
}

const FileNumber& secondTimeOf(const PastRace& race, SecondTime which) {
  switch (which) {
    case SecondTime::sixFurlongs:
      return race.sixFurlongTime;
    case SecondTime::mile:
      return race.mileTime;
    case SecondTime::finalTime:
      break;
  }
  return race.finalTime;
}

std::string_view secondTimeName(SecondTime which) {
  switch (which) {
    case SecondTime::sixFurlongs:
      return "time at 6 furlongs";
    case SecondTime::mile:
      return "time at a mile";
    case SecondTime::finalTime:
      break;
  }
  return "final time";
}

PastRaceVerdict passedOver(const PastRace& race, std::string why) {
  return {&race, std::nullopt, std::move(why)};
}

// The verdict on a race at a length the method rates, from its times and calls.
PastRaceVerdict judgeFigures(const PastRace& race, const MenuLength& length, std::string about) {
  // Dereferenced unchecked, so judge must already have turned away the codes outside 2 to 11.
  const CallsRead& calls = *callsReadFor(length.code);
  TimeRead first = readTime(race.fourFurlongTime, "time at 4 furlongs");
  TimeRead second =
      readTime(secondTimeOf(race, calls.secondTime), secondTimeName(calls.secondTime));
  for (const TimeRead* read : {&first, &second}) {
    if (!read->time) return passedOver(race, about + ": " + read->source);
  }
  const SixFurlongTable* table = tableOf(length.code);
  // The time is tested after rounding to fifths: 90.09 becomes 90.0 and still fits a table that
  // ends there, while 90.20 becomes 90.1 and does not.
  if (table != nullptr && !inSixFurlongTable(length.code, *second.time)) {
    return passedOver(race, about + ": final time " + fifthsText(*second.time) +
                                " is outside the " + std::string(length.name) + " table (" +
                                tableRange(*table) + ")");
  }
  const PastCall& halfMile = race.calls[calls.halfMileCall];
  const PastCall& secondCall = race.calls[calls.secondTimeCall];
  std::optional<double> halfMileBehind = behindAt(halfMile);
  std::optional<double> secondBehind = behindAt(secondCall);
  // Tests for a missing value, not for zero: a horse that led has 0 lengths and passes.
  if (!halfMileBehind)
    return passedOver(race, about + ": " + describeCall(halfMile, calls.halfMileCall));
  if (!secondBehind)
    return passedOver(race, about + ": " + describeCall(secondCall, calls.secondTimeCall));
  // Filled by position. The two times, and likewise the two lengths, share a type, so swapping
  // them would still compile.
  RatedFigures figures{length.code,
                       *first.time,
                       *second.time,
                       *halfMileBehind,
                       *secondBehind,
                       first.source,
                       second.source,
                       describeCall(halfMile, calls.halfMileCall),
                       describeCall(secondCall, calls.secondTimeCall)};
  return {&race, figures, std::move(about)};
}

PastRaceVerdict judge(const PastRace& race) {
  if (!race.yards) return passedOver(race, "no distance");
  double yards = std::fabs(*race.yards);
  std::string about = (*race.yards < 0 ? "about " : "") + figureText(yards) + " yards";
  // The bound keeps the cast within an int. The cast drops any fraction, so the next test compares
  // the yards again: 1320.5 finds 1320 but is not accepted as it.
  const MenuLength* length = yards < 100000 ? exactMenuLength(static_cast<int>(yards)) : nullptr;
  if (length == nullptr || length->yards != yards) {
    return passedOver(race, about + ": no length of the menu");
  }
  about += ", code " + std::to_string(length->code) + " (" + std::string(length->name) + ")";
  if (!refusalOf(length->code).empty()) {
    return passedOver(race, about + ": a length the method refuses");
  }
  return judgeFigures(race, *length, std::move(about));
}

}  // namespace

bool inSixFurlongTable(DistanceCode code, Fifths time) {
  const SixFurlongTable* table = tableOf(code);
  return table == nullptr || hasCell(*table, time.seconds, time.digit);
}

std::vector<PastRaceVerdict> judgePastRaces(const HorseRecord& horse) {
  std::vector<PastRaceVerdict> verdicts;
  // Each verdict points at its race inside the horse's record, so the loop takes references and
  // the record must outlive the verdicts. Passed-over races get a verdict too, which keeps the
  // indexes in step with the past races.
  for (const PastRace& race : horse.pastRaces) verdicts.push_back(judge(race));
  return verdicts;
}
