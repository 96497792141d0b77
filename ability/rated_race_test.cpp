/*
 * Checks how a typed race becomes a RatedRace, first through makeRatedRace alone and then through
 * askRatedRace on a console built on fakes. The console tests queue every answer before the call,
 * then compare the returned record, the text left on the screen, the waits the terminal logged or
 * the fake clock. Each case gets its own Session, so no keys, screen text or elapsed time carry
 * over from one to the next.
 */
#include "ability/rated_race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

TEST(RatedRace, FinalTimeGoesThroughItsTableOnceAndBecomesSeconds) {
  struct Case {
    DistanceCode code;
    FifthsTime fourFurlong;
    FifthsTime typedSecond;
    FifthsTime secondCallTime;
    float secondCallSeconds;
    float leaderQuarter;
  };
  const Case cases[] = {
      {4, 46.2f, 70.1f, 70.1f, 70.2f, 23.8f},  // six furlongs: no table
      {2, 45.3f, 58.2f, 70.4f, 70.8f, 25.2f},
      {2, 46.0f, 57.20f, 69.2f, 69.4f, 23.4f},  // trailing zero finds the same row
      {2, 46.0f, 59.1f, 71.3f, 71.6f, 25.6f},
      {2, 46.0f, 59.2f, 72.1f, 72.2f, 26.2f},  // the table's own uneven step
      {2, 46.0f, 56.4f, 56.4f, 56.8f, 10.8f},  // faster than the table: used as typed
      {2, 46.0f, 58.5f, 58.5f, 59.0f, 13.0f},  // fifths digit beyond 4: used as typed
      {3, 46.0f, 63.2f, 69.2f, 69.4f, 23.4f},
      {3, 46.0f, 69.2f, 76.0f, 76.0f, 30.0f},  // not looked up a second time
      {5, 46.0f, 76.3f, 70.2f, 70.4f, 24.4f},
      {5, 46.0f, 76.4f, 70.2f, 70.4f, 24.4f},
      {5, 46.0f, 82.4f, 76.0f, 76.0f, 30.0f},
      {5, 46.0f, 83.0f, 76.0f, 76.0f, 30.0f},
      {6, 46.4f, 84.3f, 71.2f, 71.4f, 24.6f},
      {6, 46.4f, 84.4f, 71.4f, 71.8f, 25.0f},
      {7, 46.0f, 58.2f, 58.2f, 58.4f, 12.4f},   // a mile: the 6-furlong call as typed
      {11, 47.0f, 97.3f, 97.3f, 97.6f, 25.3f},  // the mile call: two quarters, halved
  };
  for (const Case& c : cases) {
    RatedRace race = makeRatedRace(c.code, c.fourFurlong, c.typedSecond, 1.0f, 2.0f);
    SCOPED_TRACE(testing::Message() << "code " << c.code << " time " << c.typedSecond);
    EXPECT_EQ(race.distanceCode, c.code);
    // Times are compared exactly, because they must be the very 32-bit reals that were typed or
    // that the table holds; only the computed seconds get a tolerance.
    EXPECT_EQ(race.fourFurlongTime, c.fourFurlong);
    EXPECT_EQ(race.secondCallTime, c.secondCallTime);
    EXPECT_EQ(race.fourFurlongLengths, 1.0f);
    EXPECT_EQ(race.secondCallLengths, 2.0f);
    EXPECT_FLOAT_EQ(race.secondCallSeconds, c.secondCallSeconds);
    // A difference of two times near 70 seconds keeps their rounding, a few bits of 24.6.
    EXPECT_NEAR(race.leaderQuarterSeconds, c.leaderQuarter, 1e-4);
  }
}

namespace {
// The viewport covers rows 5 to 19, so row 5 is the first row the tests look at. Leading blanks
// survive in row(), which is why expected strings spell out their indentation, and a blank row
// reads as an empty string.
struct Session : ConsoleOnFakes {
  Session() { setViewport(console, 5, 19); }
  std::string row(int number) const { return trimmedRow(console.screen(), number); }
};

const std::string atQuestionColumn(14, ' ');

// Waits with a negative limit are left out, so only pauses that end by themselves are counted.
int timedWaits(const ScriptedTerminal& terminal) {
  return static_cast<int>(std::count_if(terminal.waits.begin(), terminal.waits.end(),
                                        [](int64_t limit) { return limit >= 0; }));
}
}  // namespace

// The typed 45.2 is 45.4 seconds. The typed 58.2 is 58.4 seconds, or 70.8 once the table of code 2
// has made it 70.4. That leaves 25.4 for code 2, 13.0 for code 7 and 13.0 / 2 = 6.5 for code 11.
TEST(AskRatedRace, AsksTheTimesAndLengthsOfTheChosenLength) {
  struct Case {
    const char* code;
    const char* secondTimePrompt;
    const char* secondCallName;
    FifthsTime secondCallTime;  // after the table, where the length has one
    float leaderQuarter;
  };
  const Case cases[] = {
      {"2", "Time at end of race (in seconds and fifths)", "at end of race", 70.4f, 25.4f},
      {"7", "Time after 6 furlongs (in seconds and fifths)", "after 6 furlongs", 58.2f, 13.0f},
      {"11", "Time after a mile (in seconds and fifths)", "after a mile", 58.2f, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Session session;
    // The order is that of the questions: length code, both times, then both lengths behind.
    for (const char* answer : {c.code, "45.2", "58.2", "3", "1.5"}) session.terminal.answer(answer);
    std::optional<RatedRace> race =
        askRatedRace(session.console, abilityQuestion(1, AbilityStep::length, 1));
    // An assertion that ends the test, since the lines below dereference the optional.
    ASSERT_TRUE(race.has_value());
    EXPECT_EQ(race->distanceCode, std::stoi(c.code));
    EXPECT_EQ(race->fourFurlongTime, 45.2f);
    EXPECT_EQ(race->secondCallTime, c.secondCallTime);
    EXPECT_EQ(race->fourFurlongLengths, 3.0f);
    EXPECT_EQ(race->secondCallLengths, 1.5f);
    EXPECT_NEAR(race->leaderQuarterSeconds, c.leaderQuarter, 1e-4);
    // The first time question stands on row 5, where the menu began, so the menu must be gone by
    // then.
    EXPECT_EQ(session.row(5),
              atQuestionColumn + "Time after 4 furlongs (in seconds and fifths)? 45.2");
    EXPECT_EQ(session.row(6), atQuestionColumn + c.secondTimePrompt + "? 58.2");
    EXPECT_EQ(session.row(7), "");
    EXPECT_EQ(session.row(8), atQuestionColumn + "Lengths behind leader after 4 furlongs? 3");
    EXPECT_EQ(session.row(9),
              atQuestionColumn + "Lengths behind leader " + c.secondCallName + "? 1.5");
    EXPECT_TRUE(session.terminal.keys.empty());
  }
}

TEST(AskRatedRace, TooShortOrTooLongIsShownForTwoSecondsAndAsksNothingMore) {
  struct Case {
    const char* code;
    const char* refusal;
  };
  const Case cases[] = {
      {"1", "Don't use such a short race -- choose another..."},
      {"12", "Don't use such a long race -- choose another..."},
  };
  for (const Case& c : cases) {
    Session session;
    session.terminal.answer(c.code);
    EXPECT_FALSE(
        askRatedRace(session.console, abilityQuestion(1, AbilityStep::length, 1)).has_value());
    // The menu's six rows, two empty rows, the question, an empty row.
    EXPECT_EQ(session.row(5), std::string(19, ' ') + "1>  4 1/2 furlongs        7>  1 mile");
    EXPECT_EQ(session.row(13), std::string(9, ' ') +
                                   "Length of race for which Ability Speed is being computed? " +
                                   c.code);
    EXPECT_EQ(session.row(14), "");
    EXPECT_EQ(session.row(15), atQuestionColumn + c.refusal);
    // The refusal is one timed pause, and the fake clock shows that it lasted about 2000
    // milliseconds.
    EXPECT_EQ(timedWaits(session.terminal), 1);
    EXPECT_NEAR(session.clock.now, 2000, 50);
  }
}

// The answers 13, 0 and -4 are each dropped, 4 is taken as the length, and the last four fill the
// times and lengths. Having no timed wait sets this apart from codes 1 and 12, which are on the
// menu but refused with a message.
TEST(AskRatedRace, NumberOffTheMenuAsksTheLengthAgainWithoutAMessage) {
  Session session;
  for (const char* answer : {"13", "0", "-4", "4", "46", "70", "0", "0"}) {
    session.terminal.answer(answer);
  }
  std::optional<RatedRace> race =
      askRatedRace(session.console, abilityQuestion(1, AbilityStep::length, 1));
  ASSERT_TRUE(race.has_value());
  EXPECT_EQ(race->distanceCode, 4);
  EXPECT_EQ(timedWaits(session.terminal), 0);
  EXPECT_TRUE(session.terminal.keys.empty());
}
