/*
 * Checks the table of rules from outside: the answers to today's race, the choice of a length
 * code, which questions have a rule, and the mark of a scratched horse. The fixture builds a
 * file's line with default fields, and each test overrides only the fields it is about.
 */
#include "pastperf/answer_rules.h"

#include <gtest/gtest.h>

#include "testing/past_performance_rules.h"

using namespace rules_fixture;

// An empty override list leaves the fixture's defaults, so AQU, the date and DOBBIN are its
// values. The race number is given with a leading space, which must not reach the typed line.
TEST(AnswerRules, TodaysRaceComesFromTheFile) {
  EXPECT_EQ(line({}, raceQuestion(QuestionKind::track)), "AQU");
  EXPECT_EQ(line({}, raceQuestion(QuestionKind::date)), "2025-12-28");
  EXPECT_EQ(line({bare(field::raceNumber, " 7")}, raceQuestion(QuestionKind::raceNumber)), "7");
  EXPECT_EQ(line({}, raceQuestion(QuestionKind::horseName)), "DOBBIN");
  EXPECT_EQ(line({}, raceQuestion(QuestionKind::hardCopy)), "n");
}

// 1795 yards lies 35 from both 1760 and 1830, and 1650 lies 110 from both 1540 and 1760; each
// takes the shorter. 1800 is 40 from 1760 but 30 from 1830, so it takes code 8. 880 and 3000 fall
// outside the menu and take its ends.
TEST(AnswerRules, TodaysLengthIsTheMenusCodeOrTheNearestOfTheShorter) {
  const struct {
    const char* yards;
    const char* code;
    const char* comment;
  } cases[] = {
      {"990", "1", "990 yards: code 1 (4 1/2 furlongs)"},
      {"1100", "2", "1100 yards: code 2 (5 furlongs)"},
      {"1210", "3", "1210 yards: code 3 (5 1/2 furlongs)"},
      {"1320", "4", "1320 yards: code 4 (6 furlongs)"},
      {"1430", "5", "1430 yards: code 5 (6 1/2 furlongs)"},
      {"1540", "6", "1540 yards: code 6 (7 furlongs)"},
      {"1760", "7", "1760 yards: code 7 (1 mile)"},
      {"1830", "8", "1830 yards: code 8 (1 mile 70 yds.)"},
      {"1870", "9", "1870 yards: code 9 (1 1/16 miles)"},
      {"1980", "10", "1980 yards: code 10 (1 1/8 miles)"},
      {"2200", "11", "2200 yards: code 11 (1 1/4 miles)"},
      {"2640", "12", "2640 yards: code 12 (1 1/2 miles)"},
      {"-1540", "6", "about 1540 yards: code 6 (7 furlongs)"},
      {"1650", "6", "1650 yards is not on the menu: the nearest, code 6 (7 furlongs)"},
      {"1800", "8", "1800 yards is not on the menu: the nearest, code 8 (1 mile 70 yds.)"},
      {"1795", "7", "1795 yards is not on the menu: the nearest, code 7 (1 mile)"},  // a tie
      {"880", "1", "880 yards is not on the menu: the nearest, code 1 (4 1/2 furlongs)"},
      {"3000", "12", "3000 yards is not on the menu: the nearest, code 12 (1 1/2 miles)"},
  };
  for (const auto& c : cases) {
    std::optional<ComputedAnswer> computed =
        answer({bare(field::distanceYards, c.yards)}, raceQuestion(QuestionKind::raceLength));
    // Stops the test before an empty optional is read.
    ASSERT_TRUE(computed) << c.yards;
    EXPECT_EQ(computed->line, c.code) << c.yards;
    EXPECT_EQ(computed->comments, std::vector<std::string>{c.comment});
  }
}

// Equal pointers mean the same row, whatever the pass or the rated race. The tests against nullptr
// are needed beside them, as two missing rules would also compare equal.
TEST(AnswerRules, EveryQuestionTheFileAnswersHasOneRule) {
  for (int16_t number = 1; number <= 23; ++number) {
    EXPECT_NE(findAnswerRule(formQuestion(number)), nullptr) << number;
    EXPECT_EQ(findAnswerRule(formQuestion(number)),
              findAnswerRule(formQuestion(number, FormPass::dirtRecheck)));
  }
  for (AbilityStep step : {AbilityStep::length, AbilityStep::fourFurlongTime,
                           AbilityStep::secondTime, AbilityStep::fourFurlongLengths,
                           AbilityStep::secondCallLengths, AbilityStep::anotherPastRace}) {
    EXPECT_NE(findAnswerRule(abilityQuestion(1, step)), nullptr);
    EXPECT_EQ(findAnswerRule(abilityQuestion(1, step)), findAnswerRule(abilityQuestion(4, step)));
  }
  // Both early speed rows share a kind, so only the number keeps them apart.
  EXPECT_NE(findAnswerRule(earlySpeedQuestion(1)), findAnswerRule(earlySpeedQuestion(2)));
  EXPECT_EQ(findAnswerRule(formQuestion(24)), nullptr);
  EXPECT_EQ(findAnswerRule(raceQuestion(QuestionKind::anotherHorse)), nullptr);
}

// Both lines land in one race, in file order, and the scratched horse stays in the list.
TEST(AnswerRules, AScratchedHorseIsMarked) {
  ReadDay read = readPastPerformances(
      pastPerformanceFile({horseLine({}), horseLine({quoted(field::entry, "S")})}));
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.day.races[0].horses.size(), 2U);
  EXPECT_FALSE(read.day.races[0].horses[0].scratched);
  EXPECT_TRUE(read.day.races[0].horses[1].scratched);
}
