/*
 * Turns the user's answers about a past race into a RatedRace. askRatedRace first settles the
 * distance, since that decides whether the race can be rated and how the later questions are
 * worded, then asks for times and lengths and hands them to makeRatedRace. That last step needs no
 * console and derives the seconds and the leader's quarter from the typed values.
 */
#include "ability/rated_race.h"

#include <string_view>

#include "ability/rated_distances.h"
#include "ability/real_conversions.h"
#include "ability/six_furlong_tables.h"
#include "card/distance_menu.h"
#include "console/console.h"
#include "console/prompted_input.h"

namespace {
constexpr int questionColumn = 15;

QuestionId stepOf(QuestionId pass, AbilityStep step) {
  pass.step = step;
  return pass;
}

DistanceCode askDistanceCode(Console& console, QuestionId pass) {
  clearViewport(console);
  showDistanceMenu(console);
  console.newLine();
  console.newLine();
  tabTo(console, 10);
  return askInteger(console, stepOf(pass, AbilityStep::length),
                    "Length of race for which Ability Speed is being computed");
}

void showRefusal(Console& console, std::string_view refusal) {
  console.newLine();
  tabTo(console, questionColumn);
  printText(console, refusal);
  console.newLine();
  // The pause gives time to read the refusal, because the next pass begins by clearing the
  // viewport.
  pauseSeconds(console, 2);
}

float askAtColumn(Console& console, const QuestionId& question, std::string_view prompt) {
  tabTo(console, questionColumn);
  return askReal(console, question, prompt);
}

RatedRace askTimesAndLengths(Console& console, QuestionId pass, DistanceCode code,
                             const RatedDistance& distance) {
  clearViewport(console);
  FifthsTime fourFurlongTime = askAtColumn(console, stepOf(pass, AbilityStep::fourFurlongTime),
                                           "Time after 4 furlongs (in seconds and fifths)");
  FifthsTime secondTime =
      askAtColumn(console, stepOf(pass, AbilityStep::secondTime), distance.secondTimePrompt);
  console.newLine();
  float fourFurlongLengths = askAtColumn(console, stepOf(pass, AbilityStep::fourFurlongLengths),
                                         "Lengths behind leader after 4 furlongs");
  // The wording depends on the distance, so the question is printed in pieces here and askReal
  // gets no prompt text of its own.
  tabTo(console, questionColumn);
  printText(console, "Lengths behind leader ");
  printText(console, distance.secondCallName);
  float secondCallLengths = askReal(console, stepOf(pass, AbilityStep::secondCallLengths), "");
  return makeRatedRace(code, fourFurlongTime, secondTime, fourFurlongLengths, secondCallLengths);
}
}  // namespace

RatedRace makeRatedRace(DistanceCode code, FifthsTime fourFurlongTime, FifthsTime typedSecondTime,
                        float fourFurlongLengths, float secondCallLengths) {
  RatedRace race;
  race.distanceCode = code;
  race.fourFurlongTime = fourFurlongTime;
  // The conversion takes and returns fifths notation, so it has to come before fifthsToSeconds.
  // The field holds the converted time, not the typed one.
  race.secondCallTime = sixFurlongEquivalent(code, typedSecondTime);
  race.fourFurlongLengths = fourFurlongLengths;
  race.secondCallLengths = secondCallLengths;
  race.halfMileSeconds = fifthsToSeconds(race.fourFurlongTime);
  race.secondCallSeconds = fifthsToSeconds(race.secondCallTime);
  double quarters = quartersToSecondCall(code);
  // The difference is taken in real seconds, as fifths notation would distort it: 46.2 to 70.1 is
  // 70.2 - 46.4 = 23.8, not 23.9. Over two quarters it is averaged: 46.2 to 97.1 with code 11
  // gives (97.2 - 46.4) / 2 = 25.4.
  race.leaderQuarterSeconds =
      toSingle((static_cast<double>(race.secondCallSeconds) - race.halfMileSeconds) / quarters);
  return race;
}

std::optional<RatedRace> askRatedRace(Console& console, QuestionId pass) {
  DistanceCode code = 0;
  const RatedDistance* distance = nullptr;
  while (distance == nullptr) {
    code = askDistanceCode(console, pass);
    // Checked before the lookup, so that a console that has ended leaves the loop even if the code
    // it returned is not on the menu.
    if (console.ended()) return std::nullopt;
    distance = findRatedDistance(code);
  }
  if (!distance->refusal.empty()) {
    showRefusal(console, distance->refusal);
    return std::nullopt;
  }
  return askTimesAndLengths(console, pass, code, *distance);
}
