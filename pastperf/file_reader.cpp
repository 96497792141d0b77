/*
 * Turns the bytes of a day's file into races and horses, or into one refusal. Each line passes
 * through splitLine, which checks the count of fields and then their kinds against fieldTable, and
 * only then do the record builders read it through a Line. The builders rely on that check and do
 * not report errors themselves. The first line sets the track and date the others must share, and
 * the first refusal ends the reading.
 */
#include "pastperf/file_reader.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "pastperf/delimited_lines.h"
#include "pastperf/file_fields.h"

namespace {

using enum FieldKind;

// checkKinds checks just the fields listed here, so a field that a builder reads as a number, date
// or position needs a row with that kind. The block counts must equal pastRacesKept or
// workoutsKept, since fieldName tells the two sorts of block apart by them. The order of the rows
// decides which refusal is given when a line has several bad fields.
constexpr FieldRead fieldTable[] = {
    // clang-format off
    {field::track,                      1,  text,     true,  "track"},
    {field::date,                       1,  date,     true,  "date"},
    {field::raceNumber,                 1,  whole,    true,  "race number"},
    {field::postPosition,               1,  number,   false, "post position"},
    {field::entry,                      1,  text,     false, "entry"},
    {field::distanceYards,              1,  number,   true,  "distance in yards"},
    {field::surface,                    1,  text,     false, "surface"},
    {field::raceType,                   1,  text,     false, "race type"},
    {field::purse,                      1,  number,   false, "purse"},
    {field::raceClaimingPrice,          1,  number,   false, "claiming price of the race"},
    {field::horseClaimingPrice,         1,  number,   false, "claiming price of the horse"},
    {field::allWeather,                 1,  text,     false, "all-weather flag"},
    {field::programNumber,              1,  text,     false, "program number"},
    {field::horseName,                  1,  text,     false, "horse's name"},
    {field::turfStarts,                 1,  number,   false, "turf starts"},
    {field::turfWins,                   1,  number,   false, "turf wins"},
    {field::turfPlaces,                 1,  number,   false, "turf places"},
    {field::workoutDate,                12, date,     false, "date"},
    {field::workoutTime,                12, number,   false, "time"},
    {field::workoutYards,               12, number,   false, "yards"},
    {field::daysSinceLastRace,          1,  number,   false, "days since the last race"},
    {field::pastDate,                   10, date,     false, "date"},
    {field::pastYards,                  10, number,   false, "yards"},
    {field::pastSurface,                10, text,     false, "surface"},
    {field::pastClaimingPrice,          10, number,   false, "claiming price"},
    {field::pastPurse,                  10, number,   false, "purse"},
    {field::pastFirstCallPosition,      10, position, false, "position at the 1st call"},
    {field::pastSecondCallPosition,     10, position, false, "position at the 2nd call"},
    {field::pastStretchPosition,        10, position, false, "position in the stretch"},
    {field::pastFinishPosition,         10, position, false, "position at the finish"},
    {field::pastFirstCallLeadOrBehind,  10, number,   false, "lead or lengths behind at the 1st call"},
    {field::pastFirstCallBehind,        10, number,   false, "lengths behind at the 1st call"},
    {field::pastSecondCallLeadOrBehind, 10, number,   false, "lead or lengths behind at the 2nd call"},
    {field::pastSecondCallBehind,       10, number,   false, "lengths behind at the 2nd call"},
    {field::pastStretchLeadOrBehind,    10, number,   false, "lead or lengths behind in the stretch"},
    {field::pastStretchBehind,          10, number,   false, "lengths behind in the stretch"},
    {field::pastFinishLeadOrBehind,     10, number,   false, "lead or lengths behind at the finish"},
    {field::pastFinishBehind,           10, number,   false, "lengths behind at the finish"},
    {field::pastFourFurlongTime,        10, number,   false, "leader's time at 4 furlongs"},
    {field::pastSixFurlongTime,         10, number,   false, "leader's time at 6 furlongs"},
    {field::pastMileTime,               10, number,   false, "leader's time at a mile"},
    {field::pastFinalTime,              10, number,   false, "final time"},
    {field::pastRaceType,               10, text,     false, "race type"},
    {field::pastAllWeather,             10, text,     false, "all-weather flag"},
    // clang-format on
};

// Takes off spaces alone. No tab can be met here, since splitFileLines has refused control
// characters.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A count or a place as a whole number; absurd sizes are held at a billion.
int wholeValue(double value) { return static_cast<int>(std::clamp(value, 0.0, 1e9)); }

// Digits with at most one point among them, perhaps after a minus.
bool isNumberText(std::string_view text, bool wholeOnly) {
  // The minus is taken off only for decimals, so "-3" is a number but not a whole one. "5." and
  // ".5" pass; "-" and "." fail for want of a digit, as do a plus sign and an exponent.
  if (!wholeOnly && text.starts_with('-')) text.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : text) {
    if (isDigit(c)) {
      digit = true;
    } else if (c == '.' && !point && !wholeOnly) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// True of an empty text as well, which Line::position relies on for a blank field.
bool isLetters(std::string_view text) {
  return std::ranges::all_of(
      text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The field's text fits its kind (the text already trimmed and not empty).
bool fitsKind(FieldKind kind, std::string_view value) {
  switch (kind) {
    case text:
      return true;
    case number:
      return isNumberText(value, false);
    case whole:
      return isNumberText(value, true);
    case date:
      return parseFileDate(value).has_value();
    case position:
      return isNumberText(value, true) || isLetters(value);
  }
  return false;
}

std::string_view kindName(FieldKind kind) {
  switch (kind) {
    case text:
      return "a text";
    case number:
      return "a number";
    case whole:
      return "a whole number";
    case date:
      return "a date (YYYYMMDD)";
    case position:
      return "a place or the letters of a call missed";
  }
  return "";
}

// The block counts from 0 and its name from 1: block 2 of the yards is "past race 3: yards", and
// block 1 of the workout times "workout 2: time". A field outside the blocks keeps its bare name.
std::string fieldName(const FieldRead& read, int block) {
  std::string name(read.name);
  if (read.blocks == pastRacesKept) return "past race " + std::to_string(block + 1) + ": " + name;
  if (read.blocks == workoutsKept) return "workout " + std::to_string(block + 1) + ": " + name;
  return name;
}

std::string refusalAt(std::size_t line, int fieldNumber, std::string_view name,
                      std::string_view what) {
  return "line " + std::to_string(line) + ", field " + std::to_string(fieldNumber) + " (" +
         std::string(name) + "): " + std::string(what);
}

// The refusal of the first field the rules read that is not of its kind, or the empty text.
std::string checkKinds(std::size_t line, const std::vector<std::string>& fields) {
  for (const FieldRead& read : fieldTable) {
    for (int block = 0; block < read.blocks; ++block) {
      int number = read.field + block;
      // Field numbers start at 1 and the vector at 0. There is no bounds check here: splitLine has
      // made sure that the line has all its fields.
      std::string_view value = trimmed(fields[number - 1]);
      // A blank is let through unless the field is needed, and the builders then see it as no
      // value.
      if (value.empty() && !read.needed) continue;
      if (value.empty()) return refusalAt(line, number, fieldName(read, block), "blank");
      if (fitsKind(read.kind, value)) continue;
      std::string what =
          "\"" + std::string(value) + "\" is not " + std::string(kindName(read.kind));
      return refusalAt(line, number, fieldName(read, block), what);
    }
  }
  return {};
}

// One line's fields, already checked against their kinds.
class Line {
 public:
  // Keeps a reference, not a copy: the vector must outlive the Line, and the views text() gives
  // last only until the vector is filled again for the next line.
  explicit Line(const std::vector<std::string>& fields) : fields_(fields) {}
  std::string_view text(int number) const { return trimmed(fields_[number - 1]); }
  // A blank gives no value, which is not the same as a written 0. The result of from_chars goes
  // unchecked because checkKinds has already taken the text as a number; the trimming matters too,
  // as from_chars skips no leading spaces.
  FileNumber number(int number) const {
    std::string_view value = text(number);
    if (value.empty()) return std::nullopt;
    double parsed = 0;
    std::from_chars(value.data(), value.data() + value.size(), parsed);
    return parsed;
  }
  // A blank gives the date 0-0-0, so the callers look at the text first where a blank has a
  // meaning.
  CalendarDate date(int number) const {
    return parseFileDate(text(number)).value_or(CalendarDate{});
  }
  CallPosition position(int number) const {
    std::string_view value = text(number);
    // Letters give place 0 and keep the text: "K" becomes {0, "K"}. A blank also goes this way and
    // becomes place 0 with no letters, while "4" falls through and becomes place 4.
    if (isLetters(value)) return {0, std::string(value)};
    return {value.empty() ? 0 : wholeValue(this->number(number).value_or(0)), {}};
  }

 private:
  const std::vector<std::string>& fields_;
};

PastCall pastCall(const Line& line, int positionField, int leadOrBehindField, int behindField) {
  // The order changes here: the parameters name the lead-or-behind field before the behind field,
  // but the record takes the behind value first. Both are optional numbers, so swapping them would
  // compile and mix up the margins.
  return {line.position(positionField), line.number(behindField), line.number(leadOrBehindField)};
}

PastRace pastRace(const Line& line, int k) {
  PastRace race;
  // Keeps k, counted from 0, so that the race can be traced back to its fields: block 1 has its
  // date in field 257.
  race.block = k;
  race.date = line.date(field::pastDate + k);
  // The sign is kept, so an "about" distance stays negative in the record.
  race.yards = line.number(field::pastYards + k);
  race.surface = line.text(field::pastSurface + k);
  race.allWeather = line.text(field::pastAllWeather + k) == "A";
  race.raceType = line.text(field::pastRaceType + k);
  race.claimingPrice = line.number(field::pastClaimingPrice + k);
  race.purse = line.number(field::pastPurse + k);
  race.calls[firstCall] =
      pastCall(line, field::pastFirstCallPosition + k, field::pastFirstCallLeadOrBehind + k,
               field::pastFirstCallBehind + k);
  race.calls[secondCall] =
      pastCall(line, field::pastSecondCallPosition + k, field::pastSecondCallLeadOrBehind + k,
               field::pastSecondCallBehind + k);
  race.calls[stretchCall] =
      pastCall(line, field::pastStretchPosition + k, field::pastStretchLeadOrBehind + k,
               field::pastStretchBehind + k);
  race.calls[finishCall] = pastCall(line, field::pastFinishPosition + k,
                                    field::pastFinishLeadOrBehind + k, field::pastFinishBehind + k);
  race.fourFurlongTime = line.number(field::pastFourFurlongTime + k);
  race.sixFurlongTime = line.number(field::pastSixFurlongTime + k);
  race.mileTime = line.number(field::pastMileTime + k);
  race.finalTime = line.number(field::pastFinalTime + k);
  return race;
}

HorseRecord horse(const Line& line, int lineNumber) {
  HorseRecord horse;
  horse.lineNumber = lineNumber;
  horse.name = line.text(field::horseName);
  horse.programNumber = line.text(field::programNumber);
  horse.postPosition = line.number(field::postPosition);
  horse.scratched = line.text(field::entry) == "S";
  horse.claimingPrice = line.number(field::horseClaimingPrice);
  horse.turfStarts = line.number(field::turfStarts);
  horse.turfWins = line.number(field::turfWins);
  horse.turfPlaces = line.number(field::turfPlaces);
  horse.daysSinceLastRace = line.number(field::daysSinceLastRace);
  for (int i = 0; i < workoutsKept; ++i) {
    // A blank date skips this workout alone and later ones are still read, so an item's place in
    // the list may differ from its block number.
    if (line.text(field::workoutDate + i).empty()) continue;
    horse.workouts.push_back({line.date(field::workoutDate + i),
                              line.number(field::workoutTime + i),
                              line.number(field::workoutYards + i)});
  }
  // Unlike the workouts, the past races end at the first blank date: with dates in blocks 0, 1 and
  // 3, two races are kept and block 3 is not read. Within the list, the index therefore equals the
  // block.
  for (int k = 0; k < pastRacesKept && !line.text(field::pastDate + k).empty(); ++k) {
    horse.pastRaces.push_back(pastRace(line, k));
  }
  return horse;
}

RaceRecord race(const Line& line) {
  RaceRecord race;
  // The number is a needed field, so value_or(0) stands in for nothing a checked line can leave
  // blank. "03" and "3" give the same race.
  race.number = wholeValue(line.number(field::raceNumber).value_or(0));
  race.yards = line.number(field::distanceYards).value_or(0);
  race.surface = line.text(field::surface);
  race.allWeather = line.text(field::allWeather) == "A";
  race.raceType = line.text(field::raceType);
  race.purse = line.number(field::purse);
  race.claimingPrice = line.number(field::raceClaimingPrice);
  return race;
}

// The refusal of a line of another day than the first, or the empty text.
std::string checkSameDay(std::size_t lineNumber, const Line& line, const DayRecord& day) {
  // The first line is compared with the day just taken from it, so it passes and needs no case of
  // its own.
  if (line.text(field::track) != day.track) {
    return refusalAt(
        lineNumber, field::track, "track",
        "\"" + std::string(line.text(field::track)) + "\", not \"" + day.track + "\" as on line 1");
  }
  if (line.date(field::date) != day.date) {
    return refusalAt(
        lineNumber, field::date, "date",
        isoDate(line.date(field::date)) + ", not " + isoDate(day.date) + " as on line 1");
  }
  return {};
}

// Finds the line's race by number, or adds it. Races stand in the order in which they first
// appear, and their lines need not be together: race numbers 3, 3, 1, 3 give race 3 with three
// horses, then race 1 with one. The race's own fields come from its first line; those of later
// lines are not compared with it.
void addHorse(DayRecord& day, const Line& line, int lineNumber) {
  int number = wholeValue(line.number(field::raceNumber).value_or(0));
  auto found = std::ranges::find(day.races, number, &RaceRecord::number);
  if (found == day.races.end()) {
    day.races.push_back(race(line));
    // push_back may move the races and leave `found` dangling, so it is taken anew.
    found = day.races.end() - 1;
  }
  found->horses.push_back(horse(line, lineNumber));
}

std::string withThousands(std::size_t count) {
  std::string digits = std::to_string(count);
  // Works from the right, so that a comma put in does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. The signed index matters for short numbers: one digit
  // starts at -2 and the loop does not run.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

// The line's fields, each of the kind the rules read it as; or the refusal.
std::string splitLine(std::size_t lineNumber, std::string_view text,
                      std::vector<std::string>& fields) {
  std::size_t count = 0;
  // The count goes on past the fields stored, so a line that is too long is refused with its true
  // count.
  std::string bad = splitFields(text, fieldsPerLine, fields, count);
  std::string line = "line " + std::to_string(lineNumber);
  if (!bad.empty()) return line + ", " + bad;
  // Must come before checkKinds, which indexes the vector by field number; a short line would take
  // it past the end.
  if (count != fieldsPerLine) {
    return line + ": " + withThousands(count) + (count == 1 ? " field" : " fields") + ", not " +
           withThousands(fieldsPerLine);
  }
  return checkKinds(lineNumber, fields);
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const FieldRead> fieldsRead() { return fieldTable; }

ReadDay readPastPerformances(std::string_view bytes) {
  ReadDay read;
  // Checked before any splitting, so that a file too large costs no further work.
  if (bytes.size() > largestFile) return {{}, "the file is larger than 16 MiB"};
  FileLines lines = splitFileLines(bytes);
  if (!lines.refusal.empty()) return {{}, lines.refusal};
  // One vector serves all the lines, and splitFields empties it each time, so nothing of the line
  // before is left in it.
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    std::size_t lineNumber = i + 1;
    std::string bad = splitLine(lineNumber, lines.lines[i], fields);
    Line line(fields);
    if (bad.empty() && i == 0) {
      read.day.track = line.text(field::track);
      read.day.date = line.date(field::date);
    }
    if (bad.empty()) bad = checkSameDay(lineNumber, line, read.day);
    // Gives back a fresh, empty day, so a caller never gets the races read before the bad line.
    if (!bad.empty()) return {{}, bad};
    addHorse(read.day, line, static_cast<int>(lineNumber));
  }
  return read;
}
