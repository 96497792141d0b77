#pragma once

#include <cstdint>

// Which question of the interview is asked, said without its screen text, so that an answer
// can be matched to its question by what the question means. Plain data, on the console's floor:
// every asker hands it to the console with its prompt, and the console tells it to its listener
// with the screen's text, so that whoever answers can say which question it answers.

enum class QuestionKind : uint8_t {
  track,         // once a day
  date,          // once a day
  raceNumber,    // each race
  raceLength,    // each race: today's distance code
  horseName,     // each horse
  form,          // the form interview: `number` is the question, 1 to 23
  ability,       // the ability rating: `number` is the pass, from 1; `step` the question in it
  earlySpeed,    // `number` 1: within 2 lengths at the 1st call; 2: within 5 lengths
  anotherHorse,  // "rate another horse in today's race"
  hardCopy,      // "print a hard copy of these results"
  anotherRace,   // "handicap another race on today's card"
};

// The form interview asks the last-race questions twice for a horse that ran on turf last and
// on dirt today: the second time about its recent dirt race.
enum class FormPass : uint8_t {
  first,
  dirtRecheck,
};

// The questions of one pass of the ability rating, in the order asked.
enum class AbilityStep : uint8_t {
  length,              // the past race's distance code
  fourFurlongTime,     // the leader's time after 4 furlongs
  secondTime,          // the leader's time at the second call
  fourFurlongLengths,  // the horse's lengths behind after 4 furlongs
  secondCallLengths,   // the horse's lengths behind at the second call
  anotherPastRace,     // "rate another race for this horse"
};

struct QuestionId {
  QuestionKind kind = QuestionKind::track;
  int16_t number = 0;
  FormPass pass = FormPass::first;
  AbilityStep step = AbilityStep::length;
  // The horse of the race the question is about, from 1; 0 for the day's and the race's own
  // questions.
  int16_t horse = 0;

  bool operator==(const QuestionId&) const = default;
};

constexpr QuestionId formQuestion(int16_t number, FormPass pass = FormPass::first,
                                  int16_t horse = 0) {
  return {QuestionKind::form, number, pass, AbilityStep::length, horse};
}
constexpr QuestionId abilityQuestion(int16_t pass, AbilityStep step, int16_t horse = 0) {
  return {QuestionKind::ability, pass, FormPass::first, step, horse};
}
constexpr QuestionId earlySpeedQuestion(int16_t number, int16_t horse = 0) {
  return {QuestionKind::earlySpeed, number, FormPass::first, AbilityStep::length, horse};
}
constexpr QuestionId raceQuestion(QuestionKind kind, int16_t horse = 0) {
  return {kind, 0, FormPass::first, AbilityStep::length, horse};
}
