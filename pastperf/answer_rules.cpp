/*
 * Finds the rule for a question of the interview and runs it on the day's file. One constant table
 * joins each question to its wording, the fields it reads and the function that computes its
 * answer. findAnswerRule searches the table with keyedBy, which decides what parts of a question's
 * id count, and answerFromFile calls the function of the row it finds. answerRules hands out the
 * same table, so the descriptions and the functions that run come from the same rows. Nothing here
 * keeps state between questions.
 */
#include "pastperf/answer_rules.h"

#include <algorithm>

#include "pastperf/form_rules.h"
#include "pastperf/race_rules.h"

namespace {

using enum QuestionKind;
using enum AbilityStep;
// Fills the step column of the rows outside the ability rating. It is not a value of its own but
// the same as AbilityStep::length, so a row's step means something only when its kind is ability.
// keyedBy looks at the step for that kind alone; comparing it for other kinds would tie their rows
// to whatever step their questions happen to carry.
constexpr AbilityStep none = AbilityStep::length;

// L is the race the interview means by "the last race": the newest past race, or during the
// dirt re-check the dirt race question 19 finds; L+1 is the race before it. "Behind" at a call
// is 666/686/726/746+L, 0 where the horse's place is 1; a call whose place is blank or a
// letter is missing.
constexpr AnswerRule rules[] = {
    // clang-format off
    {track, 0, none, "Track", "the file's track code", "1", trackCode},
    {date, 0, none, "Today's date", "the file's date, as 2025-12-28", "2", dayDate},
    {raceNumber, 0, none, "Race number", "the file's race number", "3", numberOfRace},
    {raceLength, 0, none, "Length of the race",
     "the menu's code for the yards (an about distance by its yards); a length not on the menu by "
     "the nearest code, of two as near the shorter", "6", lengthOfRace},
    {horseName, 0, none, "Name of Horse", "the file's name", "45 (43 in the comment)", nameOfHorse},
    {form, 1, none, "1 raced within 28 days",
     "at most 28 days from the last race's date to today; where the file shows no past race, "
     "field 224; neither: a first start, n", "2, 256, 224", racedWithin28Days},
    {form, 2, none, "2 stakes or high-priced allowance horse",
     "today's race or the last race a stakes race (G1 G2 G3 N); or today an allowance race "
     "(A AO NO) with a purse at least the median purse of the day's races", "9, 12, 1086",
     stakesOrAllowanceHorse},
    {form, 3, none, "3 four recent works, evenly spaced, one fast",
     "the 4 newest works after the last race: the newest at most 14 days before today, each 3 "
     "to 14 days after the one before, one at 12 seconds a furlong or less (time / (yards / "
     "220)); fewer than 4: n", "102-113, 114-125, 138-149, 256", fourRecentWorkouts},
    {form, 4, none, "4 surface today",
     "D d: 1 (dirt); T t: 2 (turf); all-weather (25 A) counts as dirt; else 3", "7, 25",
     surfaceToday},
    {form, 5, none, "5 surface of the last race",
     "as question 4, of race L; no past race: 3", "326+L, 1403+L", surfaceOfLastRace},
    {form, 6, none, "6 ever run on turf",
     "lifetime turf starts above 0; where blank, a turf race among the past races",
     "75 (326+k)", ranOnTurf},
    {form, 7, none, "7 good turf form",
     "lifetime turf wins at least 20 % of the starts, or wins and places at least 33 %; where "
     "the starts are blank, those of the turf past races", "75, 76, 77 (326+k, 616+k)",
     goodTurfForm},
    {form, 8, none, "8 won its last race", "finish place of race L is 1", "616+L", wonLastRace},
    {form, 9, none, "9 won by more than 3 lengths", "race L won, by a margin above 3",
     "616+L, 736+L", wonByMoreThan3},
    {form, 10, none, "10 ahead by more than 1 length at the 1st call",
     "1st call place 1 and the lead above 1; the call missing: y, which awards no Big Win",
     "576+L, 656+L", aheadByMoreThan1AtFirstCall},
    {form, 11, none, "11 a gain of 5",
     "over an earlier and a later known call of race L, places gained plus lengths gained at "
     "least 5, ending less than 6 behind", "576-616+L, 666-746+L", gainOf5},
    {form, 12, none, "12 finished second", "finish place of race L is 2", "616+L",
     finishedSecond},
    {form, 13, none, "13 less than 3 behind at two calls",
     "at least two calls of race L less than 3 behind", "576-616+L, 666-746+L", closeAtTwoCalls},
    {form, 14, none, "14 in contention",
     "every call of race L at most 6 behind, no change of more than 2 between successive calls; "
     "a call missing: n", "576-616+L, 666-746+L", inContention},
    {form, 15, none, "15 less than 3 behind at any point",
     "a call of race L less than 3 behind", "576-616+L, 666-746+L", closeAtAnyCall},
    {form, 16, none, "16 a class drop of 20 % to less than 40 %",
     "the drop from race L to today at least 20 % and less than 40 %, by the horse's claiming "
     "prices where both are known (today 14, else 13 in a C or M race), else by the purses",
     "14, 13, 9, 12, 546+L, 556+L", moderateClassDrop},
    {form, 17, none, "17 a gain of 3", "as question 11, with 3", "576-616+L, 666-746+L", gainOf3},
    {form, 18, none, "18 dropping in class", "as question 16, any drop",
     "14, 13, 9, 12, 546+L, 556+L", droppingInClass},
    {form, 19, none, "19 a dirt race within 28 days before the last turf race",
     "the newest past race after the last on dirt (D d, or all-weather) at most 28 days before "
     "the last race; from a y on, that race is L", "256+k, 326+k, 1403+k",
     dirtRaceBeforeLastTurfRace},
    {form, 20, none, "20 a class drop of 40 % or more",
     "as question 16, a drop of 40 % or more, and today the horse runs for a claiming price",
     "14, 13, 9, 12, 546+L, 556+L", steepClassDrop},
    {form, 21, none, "21 the race before within 28 days",
     "at most 28 days between the dates of race L+1 and race L", "256+L, 256+L+1",
     raceBeforeWithin28Days},
    {form, 22, none, "22 a worse performance",
     "in race L as far or farther behind at the 1st call, and more than 1 length farther behind "
     "at the finish, than in race L+1; n where race L was a rise in class (claiming prices, else "
     "purses)", "576, 616, 666, 746, 546, 556 of L and L+1", worsePerformance},
    {form, 23, none, "23 a stronger performance",
     "in race L more than 1 length closer than in race L+1, and at most 6 behind, at three "
     "consecutive calls (1st, 2nd, stretch or 2nd, stretch, finish); n where race L was a drop "
     "in class", "576-616, 666-746, 546, 556 of L and L+1", strongerPerformance},
    {ability, 0, AbilityStep::length, "Length of the rated race",
     "the next past race, newest first, at a length the method rates (codes 2 to 11, by exact "
     "yards) whose times and two calls the file holds, and whose final time a sprint of 5, "
     "5 1/2, 6 1/2 or 7 furlongs has in its six-furlong table; the others are named in comments",
     "316+k and those below", ratedLength},
    {ability, 0, fourFurlongTime, "Time after 4 furlongs",
     "the leader's time at 4 furlongs, to the nearest fifth (a half to the slower)", "896+k",
     ratedFourFurlongTime},
    {ability, 0, secondTime, "Time at the second call",
     "the final time (codes 2 to 6), at 6 furlongs (7 to 10) or at a mile (11), to the nearest "
     "fifth", "1036+k, 916+k, 936+k", ratedSecondTime},
    {ability, 0, fourFurlongLengths, "Lengths behind after 4 furlongs",
     "behind at the call at the half mile: the stretch call (codes 2, 3), the 2nd call (4 to 6), "
     "the 1st call (7 to 11); 0 where the horse led", "726+k, 686+k, 666+k with 606, 586, 576+k",
     ratedFourFurlongLengths},
    {ability, 0, secondCallLengths, "Lengths behind at the second call",
     "behind at the finish (codes 2 to 6) or at the 2nd call (7 to 11)", "746+k, 686+k",
     ratedSecondCallLengths},
    {ability, 0, anotherPastRace, "Rate another race", "y until the last rated past race", "",
     anotherRatedRace},
    {earlySpeed, 1, none, "Within 2 lengths at the 1st call",
     "within 2 lengths of the lead at the 1st call in at least half of the past races that have "
     "a 1st call", "576+k, 666+k", earlySpeedAtFirstCall},
    {earlySpeed, 2, none, "Within 5 lengths at the 1st call", "as the first, within 5",
     "576+k, 666+k", earlySpeedAtFirstCall},
    {hardCopy, 0, none, "Hard copy", "n (edit to y to print)", "", noHardCopy},
    // clang-format on
};

// Tells whether a row answers a question. The kind must agree first, since numbers repeat between
// kinds: form question 2 and early speed question 2 have different rows. What is left out of the
// comparison matters as much: the pass of the form interview and which rated race is being asked
// about are ignored, so one row serves them all, and its function gets the whole question through
// Asked.
bool keyedBy(const AnswerRule& rule, const QuestionId& question) {
  if (rule.kind != question.kind) return false;
  // Only kinds with several rows need a second key. A new kind with more than one row needs a case
  // here, or the search would stop at its first row for every question of that kind.
  switch (question.kind) {
    case form:
    case earlySpeed:
      return rule.number == question.number;
    // The ability rows all have number 0, so the step alone tells them apart.
    case ability:
      return rule.step == question.step;
    // Here the kind is the whole key: track, date, raceNumber, raceLength, horseName and hardCopy
    // have one row each.
    default:
      return true;
  }
}

}  // namespace

// The span looks at an array that lasts as long as the program, so it may be kept, and so may the
// pointers findAnswerRule returns.
std::span<const AnswerRule> answerRules() { return rules; }

// The first match in table order wins, so a second row with the same key would never be reached. A
// form question numbered 24 passes every row and gives nullptr, as does a kind with no row, such
// as anotherHorse.
const AnswerRule* findAnswerRule(const QuestionId& question) {
  const auto* found =
      std::ranges::find_if(rules, [&](const AnswerRule& rule) { return keyedBy(rule, question); });
  // The search ends one past the last row when nothing matches; that pointer must not be read, so
  // it becomes nullptr.
  return found == std::end(rules) ? nullptr : found;
}

// Passes the caller's Asked to the rule as it is. The day, race and horse pointers are not tested
// here, so the caller must set those that the kind of question calls for.
std::optional<ComputedAnswer> answerFromFile(const Asked& asked) {
  const AnswerRule* rule = findAnswerRule(asked.question);
  // An empty result has two sources: no row for the question, here, or a row whose function finds
  // nothing to answer, below. The caller cannot tell them apart from the result; findAnswerRule
  // can, as it gives nullptr only for the first.
  if (rule == nullptr) return std::nullopt;
  return rule->answer(asked);
}
