/*
 * Checks how past races become answers of the ability rating, mostly by building the fields of a
 * horse's line and asking the numbered question of a pass. The fixture's past race supplies
 * whatever a test does not set, such as the time at 4 furlongs, and the tests count on a later
 * field in a join replacing an earlier one. Rounding and the reasons for passing a race over are
 * also tested directly, on toFifths and judgePastRaces.
 */
#include "pastperf/rated_past_races.h"

#include <gtest/gtest.h>

#include "pastperf/past_figures.h"
#include "testing/past_performance_rules.h"

using namespace rules_fixture;

namespace {

// A past race of `yards` whose calls each have their own lengths behind (1st 1, 2nd 2,
// stretch 3, finish 4) and whose three second times differ.
std::vector<LineField> race(std::string_view yards, std::string_view finalTime) {
  // Because the values all differ, reading the wrong call or the wrong time changes the answer
  // instead of passing by chance.
  return join({pastRace(0, "20251201"),
               at(0, firstCall, 2, "1"),
               at(0, secondCall, 3, "2"),
               at(0, stretchCall, 4, "3"),
               at(0, finishCall, 5, "4"),
               {bare(field::pastYards, yards), bare(field::pastFinalTime, finalTime),
                bare(field::pastSixFurlongTime, "71.00"), bare(field::pastMileTime, "97.00")}});
}

std::string pass(const std::vector<LineField>& fields, AbilityStep step) {
  return line(fields, abilityQuestion(1, step));
}

}  // namespace

// Covers codes 2 to 11, so each row of the calls table is read once, and 6 furlongs a second time
// with negative yards. The routes leave the final time blank, which shows that they are rated
// without it.
TEST(RatedPastRaces, EachLengthReadsItsSecondTimeAndTheCallAtTheHalfMile) {
  const struct {
    const char* yards;
    const char* finalTime;  // in its six-furlong table where it has one
    const char* code;
    const char* secondTime;
    const char* halfMileLengths;
    const char* secondLengths;
  } cases[] = {
      {"1100", "58.20", "2", "58.1", "3", "4"},   // 5 f: the stretch call is at the half
      {"1210", "64.00", "3", "64.0", "3", "4"},   // 5 1/2 f: the stretch call, a half furlong on
      {"1320", "70.00", "4", "70.0", "2", "4"},   // 6 f: the 2nd call
      {"1430", "77.00", "5", "77.0", "2", "4"},   // 6 1/2 f
      {"1540", "83.00", "6", "83.0", "2", "4"},   // 7 f
      {"1760", "", "7", "71.0", "1", "2"},        // 1 mile: the 1st call, then 6 f at the 2nd
      {"1830", "", "8", "71.0", "1", "2"},        // 1 mile 70 yards
      {"1870", "", "9", "71.0", "1", "2"},        // 1 1/16 miles
      {"1980", "", "10", "71.0", "1", "2"},       // 1 1/8 miles
      {"2200", "", "11", "97.0", "1", "2"},       // 1 1/4 miles: the mile at the 2nd call
      {"-1320", "70.00", "4", "70.0", "2", "4"},  // about 6 furlongs, by its yards
  };
  for (const auto& c : cases) {
    auto fields = race(c.yards, c.finalTime);
    EXPECT_EQ(pass(fields, AbilityStep::length), c.code) << c.yards;
    // The time at 4 furlongs comes from the fixture, so it is the same at every length.
    EXPECT_EQ(pass(fields, AbilityStep::fourFurlongTime), "45.3") << c.yards;
    EXPECT_EQ(pass(fields, AbilityStep::secondTime), c.secondTime) << c.yards;
    EXPECT_EQ(pass(fields, AbilityStep::fourFurlongLengths), c.halfMileLengths) << c.yards;
    EXPECT_EQ(pass(fields, AbilityStep::secondCallLengths), c.secondLengths) << c.yards;
  }
}

// Pins the rounding on both sides of a half. 45.47 is 4547 hundredths, 227 fifths and 7 over,
// which stays 45.2; 45.50 has 10 over and goes up to 45.3. 45.90 is 229 fifths and 10 over, so
// 230, which is 46.0 and not 45.5.
TEST(RatedPastRaces, TimesGoToTheNearestFifthAHalfToTheSlower) {
  const struct {
    double seconds;
    const char* typed;
  } cases[] = {
      {45.60, "45.3"},  // on a fifth
      {45.53, "45.3"},  // between two, nearer the slower
      {45.47, "45.2"},  // between two, nearer the faster
      {45.50, "45.3"},  // halfway: the slower
      {72.10, "72.1"},  // halfway
      {45.95, "46.0"},  // carrying into the next second
      {45.90, "46.0"},  // halfway, carrying
      {46.00, "46.0"},
  };
  for (const auto& c : cases) {
    std::optional<Fifths> fifths = toFifths(c.seconds);
    // Stops the test before an empty result is dereferenced on the next line.
    ASSERT_TRUE(fifths) << c.seconds;
    EXPECT_EQ(fifthsText(*fifths), c.typed) << c.seconds;
  }
  EXPECT_FALSE(toFifths(0.0));
  EXPECT_FALSE(toFifths(std::nullopt));
}

// Each case spoils one thing in a race that could otherwise be rated, or gives it a length that
// cannot be. The expected texts fix the wording as well as the verdict, since users see it in the
// comments. The two table cases show the time after rounding: 55.60 is 278 fifths, or 55.3, and
// 90.20 is 451 fifths, or 90.1, a single fifth past the table's end.
TEST(RatedPastRaces, ARaceThePassCannotReadIsPassedOverAndSaysWhy) {
  auto sprint = race("1320", "70.00");
  const struct {
    std::vector<LineField> fields;
    const char* about;
  } cases[] = {
      {race("990", "52.00"), "990 yards, code 1 (4 1/2 furlongs): a length the method refuses"},
      {race("2640", "150.00"), "2640 yards, code 12 (1 1/2 miles): a length the method refuses"},
      {race("1650", "90.00"), "1650 yards: no length of the menu"},
      {join({sprint, {bare(field::pastFourFurlongTime, "")}}),
       "1320 yards, code 4 (6 furlongs): no time at 4 furlongs"},
      {join({sprint, {bare(field::pastFinalTime, "0.00")}}),
       "1320 yards, code 4 (6 furlongs): final time 0.00"},
      {race("1100", "55.60"),
       "1100 yards, code 2 (5 furlongs): final time 55.3 is outside the 5 furlongs table (57.2 to "
       "62.2)"},
      {race("1540", "90.20"),
       "1540 yards, code 6 (7 furlongs): final time 90.1 is outside the 7 furlongs table (81.4 to "
       "90.0)"},
      {join({sprint, {bare(field::pastSecondCallBehind, "")}}),
       "1320 yards, code 4 (6 furlongs): 2nd call: no lengths behind"},
      {join({sprint, {quoted(field::pastFinishPosition, "K")}}),
       "1320 yards, code 4 (6 furlongs): finish: no place (K)"},
      {join({race("1760", ""), {bare(field::pastSixFurlongTime, "")}}),
       "1760 yards, code 7 (1 mile): no time at 6 furlongs"},
  };
  for (const auto& c : cases) {
    ReadDay read = readPastPerformances(pastPerformanceFile({horseLine(c.fields)}));
    // A refused file need not hold any race or horse, so the test stops here before indexing them.
    ASSERT_EQ(read.refusal, "");
    // The verdicts point into read, which therefore has to stay alive while they are used.
    std::vector<PastRaceVerdict> verdicts = judgePastRaces(read.day.races[0].horses[0]);
    ASSERT_EQ(verdicts.size(), 1U);
    EXPECT_FALSE(verdicts[0].figures) << c.about;
    EXPECT_EQ(verdicts[0].about, c.about);
    // The same race asked about through the interview gives no answer, as it is the horse's only
    // one and no pass can take it.
    EXPECT_FALSE(answer(c.fields, abilityQuestion(1, AbilityStep::length))) << c.about;
  }
}

// With place 1 at both calls the typed lengths are 0, while the winning margin of 1.5 appears only
// in the comment and never as lengths behind.
TEST(RatedPastRaces, BlankLengthsWhereTheHorseLedAreNone) {
  auto fields = join({race("1320", "70.00"), led(0, secondCall, "1.5"), led(0, finishCall, "2")});
  EXPECT_EQ(pass(fields, AbilityStep::fourFurlongLengths), "0");
  EXPECT_EQ(pass(fields, AbilityStep::secondCallLengths), "0");
  std::optional<ComputedAnswer> lengths =
      answer(fields, abilityQuestion(1, AbilityStep::fourFurlongLengths));
  ASSERT_TRUE(lengths);
  EXPECT_EQ(lengths->comments, std::vector<std::string>{"after 4 furlongs: 2nd call led by 1.5"});
}

TEST(RatedPastRaces, PassesRateTheTakenRacesNewestFirstAndNameThoseBetween) {
  // The newest race keeps the fixture's 6 furlongs. Adding 1 or 2 to a field's number reaches the
  // same field of the second or third race, which become 1650 yards, off the menu, and one mile.
  auto fields = join({pastRace(0, "20251201"),
                      pastRace(1, "20251110"),
                      pastRace(2, "20251020"),
                      {bare(field::pastYards + 1, "1650"), bare(field::pastYards + 2, "1760"),
                       bare(field::pastSixFurlongTime + 2, "71.00")}});
  std::optional<ComputedAnswer> first = answer(fields, abilityQuestion(1, AbilityStep::length));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->line, "4");
  EXPECT_EQ(first->comments,
            std::vector<std::string>{"past race 1, 2025-12-01: 1320 yards, code 4 (6 furlongs)"});
  // The answer is "y" although the very next race is passed over, because the mile race behind it
  // can be rated.
  EXPECT_EQ(line(fields, abilityQuestion(1, AbilityStep::anotherPastRace)), "y");
  std::optional<ComputedAnswer> second = answer(fields, abilityQuestion(2, AbilityStep::length));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->line, "7");
  // The second pass names the race it skipped before its own, so nothing about the 1650 yards
  // appears in the first pass.
  EXPECT_EQ(second->comments,
            (std::vector<std::string>{
                "past race 2, 2025-11-10, passed over: 1650 yards: no length of the menu",
                "past race 3, 2025-10-20: 1760 yards, code 7 (1 mile)"}));
  EXPECT_EQ(line(fields, abilityQuestion(2, AbilityStep::secondTime)), "71.0");
  EXPECT_EQ(line(fields, abilityQuestion(2, AbilityStep::anotherPastRace)), "n");
  // Two races are rated, so a third pass has none and the rule gives no answer, which the helper
  // shows as "(none)".
  EXPECT_EQ(line(fields, abilityQuestion(3, AbilityStep::length)), "(none)");
}

// Without past races even the question about another race stays unanswered; it must not become "y"
// or "n".
TEST(RatedPastRaces, AFirstStartHasNoRaceToRate) {
  EXPECT_EQ(line({}, abilityQuestion(1, AbilityStep::length)), "(none)");
  EXPECT_EQ(line({}, abilityQuestion(1, AbilityStep::anotherPastRace)), "(none)");
}
