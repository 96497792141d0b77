/*
 * Answers the interview's questions from the file, each answer being the line to type plus
 * comments that say where it came from. The questions on the day, race and horse read their record
 * directly. Those of the ability rating first go through ratedPass, which finds the past race that
 * belongs to the numbered pass, and then print one figure of its verdict. Nothing is remembered
 * between questions, so the answers of one pass agree because each of them finds the same race
 * again from the same verdicts.
 */
#include "pastperf/race_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pastperf/calendar_date.h"
#include "pastperf/past_figures.h"
#include "pastperf/race_lengths.h"
#include "pastperf/rated_past_races.h"

namespace {
ComputedAnswer answer(std::string line, std::string comment) {
  return {std::move(line), {std::move(comment)}};
}

std::string lengthName(const MenuLength& length) {
  return "code " + std::to_string(length.code) + " (" + std::string(length.name) + ")";
}
}  // namespace

std::optional<ComputedAnswer> trackCode(const Asked& asked) {
  return answer(asked.day->track, "the file's track code");
}

std::optional<ComputedAnswer> dayDate(const Asked& asked) {
  return answer(isoDate(asked.day->date), "the file's date");
}

std::optional<ComputedAnswer> numberOfRace(const Asked& asked) {
  return answer(std::to_string(asked.race->number),
                "race " + std::to_string(asked.race->number) + " of the file");
}

std::optional<ComputedAnswer> lengthOfRace(const Asked& asked) {
  double yards = std::fabs(asked.race->yards);
  std::string about = (asked.race->yards < 0 ? "about " : "") + figureText(yards) + " yards";
  // The cap keeps the rounded value within an int; anything that long is nearest to the longest
  // length of the menu anyway.
  int whole = static_cast<int>(std::lround(std::min(yards, 1e6)));
  const MenuLength& nearest = nearestMenuLength(whole);
  // Compared with the unrounded yards, so 1320.4 is reported as off the menu although it rounds to
  // 1320. With 1650 yards, 1540 and 1760 are both 110 away and the shorter wins: the line is code
  // 6.
  if (nearest.yards == yards)
    return answer(std::to_string(nearest.code), about + ": " + lengthName(nearest));
  return answer(std::to_string(nearest.code),
                about + " is not on the menu: the nearest, " + lengthName(nearest));
}

std::optional<ComputedAnswer> nameOfHorse(const Asked& asked) {
  const HorseRecord& horse = *asked.horse;
  std::string program =
      horse.programNumber.empty() ? "no program number" : "program number " + horse.programNumber;
  return answer(horse.name,
                program + ", line " + std::to_string(horse.lineNumber) + " of the file");
}

std::optional<ComputedAnswer> noHardCopy(const Asked& /*asked*/) {
  return answer("n", "no hard copy: edit to y to print");
}

namespace {
// Blocks count from 0 in the record and from 1 in the comments.
std::string pastRaceName(const PastRaceVerdict& verdict) {
  return "past race " + std::to_string(verdict.race->block + 1) + ", " +
         isoDate(verdict.race->date);
}

std::string passedOverComment(const PastRaceVerdict& verdict) {
  return pastRaceName(verdict) + ", passed over: " + verdict.about;
}

// The rated races of the horse and where the pass's race stands among all its past races.
struct RatedPass {
  std::vector<PastRaceVerdict> judged;  // where the asker keeps none
  const std::vector<PastRaceVerdict>* kept = nullptr;
  // Chosen at each call instead of storing a pointer to judged, which would dangle once the struct
  // is copied or moved.
  const std::vector<PastRaceVerdict>& verdicts() const { return kept != nullptr ? *kept : judged; }
  int at = -1;        // the verdict of the pass's race; -1: no race for this pass
  int previous = -1;  // the verdict of the pass before's race
  bool last = false;  // no race is rated after this one
};

// Passes count from 1 and take only the verdicts that have figures. With verdicts rated, passed
// over, rated, pass 2 gets previous 0, at 2 and last true; pass 1 gets previous -1 and at 0; pass
// 3 finds no race and keeps at -1.
RatedPass ratedPass(const Asked& asked) {
  RatedPass pass;
  if (asked.verdicts == nullptr) pass.judged = judgePastRaces(*asked.horse);
  pass.kept = asked.verdicts;
  int taken = 0;
  // The loop runs on past the pass's own race because last needs the count of all rated races.
  for (int i = 0; i < static_cast<int>(pass.verdicts().size()); ++i) {
    if (!pass.verdicts()[i].figures) continue;
    ++taken;
    if (taken == asked.question.number - 1) pass.previous = i;
    if (taken == asked.question.number) pass.at = i;
  }
  pass.last = taken == asked.question.number;
  return pass;
}

// The pointer leads into the verdicts that the pass holds or borrows, so callers keep the pass in
// a named variable for as long as they read the figures.
const RatedFigures* figuresOf(const RatedPass& pass) {
  return pass.at < 0 ? nullptr : &*pass.verdicts()[pass.at].figures;
}
}  // namespace

std::optional<ComputedAnswer> ratedLength(const Asked& asked) {
  RatedPass pass = ratedPass(asked);
  if (pass.at < 0) return std::nullopt;
  ComputedAnswer computed;
  // Starts just after the previous pass's race, so a race passed over is named once, by the pass
  // that follows it. In pass 1 previous is -1 and the loop starts at the first verdict.
  for (int i = pass.previous + 1; i < pass.at; ++i) {
    computed.comments.push_back(passedOverComment(pass.verdicts()[i]));
  }
  const PastRaceVerdict& verdict = pass.verdicts()[pass.at];
  computed.comments.push_back(pastRaceName(verdict) + ": " + verdict.about);
  computed.line = std::to_string(verdict.figures->code);
  return computed;
}

std::optional<ComputedAnswer> ratedFourFurlongTime(const Asked& asked) {
  const RatedPass pass = ratedPass(asked);
  const RatedFigures* figures = figuresOf(pass);
  if (figures == nullptr) return std::nullopt;
  return answer(fifthsText(figures->fourFurlongTime), "leader's " + figures->fourFurlongSource);
}

std::optional<ComputedAnswer> ratedSecondTime(const Asked& asked) {
  const RatedPass pass = ratedPass(asked);
  const RatedFigures* figures = figuresOf(pass);
  if (figures == nullptr) return std::nullopt;
  return answer(fifthsText(figures->secondTime), "leader's " + figures->secondTimeSource);
}

std::optional<ComputedAnswer> ratedFourFurlongLengths(const Asked& asked) {
  const RatedPass pass = ratedPass(asked);
  const RatedFigures* figures = figuresOf(pass);
  if (figures == nullptr) return std::nullopt;
  return answer(figureText(figures->fourFurlongLengths),
                "after 4 furlongs: " + figures->fourFurlongCall);
}

std::optional<ComputedAnswer> ratedSecondCallLengths(const Asked& asked) {
  const RatedPass pass = ratedPass(asked);
  const RatedFigures* figures = figuresOf(pass);
  if (figures == nullptr) return std::nullopt;
  return answer(figureText(figures->secondCallLengths), "second call: " + figures->secondCall);
}

std::optional<ComputedAnswer> anotherRatedRace(const Asked& asked) {
  RatedPass pass = ratedPass(asked);
  // Must come before the test of last: with no race for the pass, last is false and the next line
  // would answer "y".
  if (pass.at < 0) return std::nullopt;
  if (!pass.last) return answer("y", "another past race to rate");
  ComputedAnswer computed{"n", {}};
  // No later pass will name the races passed over after the last rated one, so they are listed
  // here.
  for (int i = pass.at + 1; i < static_cast<int>(pass.verdicts().size()); ++i) {
    computed.comments.push_back(passedOverComment(pass.verdicts()[i]));
  }
  computed.comments.push_back("the last past race the file lets the method rate");
  return computed;
}
