#pragma once

#include <cstdint>
#include <string_view>

// Where the program stands when it waits for the user: a question, a screen that waits for any
// key, or a pause. The monkey reads it off the screen, as the user would.
enum class Spot : uint8_t {
  unknown,
  // Questions of the main flow.
  track,
  date,
  raceNumber,
  raceLength,
  horseName,
  anotherHorse,
  hardCopy,
  anotherRaceOnCard,
  // The form interview's questions 1 to 23, in order.
  form1,
  form2,
  form3,
  form4,
  form5,
  form6,
  form7,
  form8,
  form9,
  form10,
  form11,
  form12,
  form13,
  form14,
  form15,
  form16,
  form17,
  form18,
  form19,
  form20,
  form21,
  form22,
  form23,
  // Questions of the ability rating and the early speed.
  pastRaceLength,
  fourFurlongTime,
  secondCallTime,
  fourFurlongLengths,
  secondCallLengths,
  anotherPastRace,
  withinTwoLengths,
  withinFiveLengths,
  // Screens that wait for any key.
  titleScreen,
  bigWinScreen,
  improvingScreen,
  noFormDismissal,
  classDropDismissal,
  decliningDismissal,
  dirtRecheck,
  noMoreRaces,
  cardFull,
  horseRecorded,
  horseRecordedWithoutEarlySpeed,
  errorReport,
  // Pauses.
  shortRaceRefused,
  longRaceRefused,
  abilityPointsShown,
  resultsShown,
  count
};

constexpr int spotCount = static_cast<int>(Spot::count);

constexpr Spot formQuestion(int number) {
  return static_cast<Spot>(static_cast<int>(Spot::form1) + number - 1);
}

constexpr bool isQuestion(Spot spot) { return spot > Spot::unknown && spot < Spot::titleScreen; }

std::string_view spotName(Spot spot);
