/*
 * Runs the early speed questions on a scripted console and checks the points returned, the answers
 * used up and the rows shown. The fixture sets the distance code and the horse, a test queues the
 * answers, and rateEarlySpeed then reads them in order. Answers have to be queued before the call.
 */
#include "results/early_speed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr const char* firstQuestion =
    "    Has Northern Dancer been within 2 lengths of the lead at the first";
constexpr const char* secondQuestion =
    "    Has Northern Dancer been within 5 lengths of the lead at the first";
// The question mark and the space after it are not in the prompt rateEarlySpeed passes; askText
// adds them.
constexpr const char* prompt =
    "    call in at least half of the races shown in the past performances (y/n)? ";

struct EarlySpeedFixture : ConsoleOnFakes {
  explicit EarlySpeedFixture(int16_t distance) {
    // The questions start at the top of this area, so the rows expected below count from 5.
    setViewport(console, 5, 19);
    setColour(console, 14);
    card.distance = distance;
    startHorse(card);
    currentEntry(card).name = "Northern Dancer";
  }

  RaceCard card;
};

struct EarlySpeedCase {
  int16_t distance;
  std::vector<std::string> answers;
  int16_t points;
};

}  // namespace

TEST(EarlySpeed, PointsComeFromTheClassAndTodaysRaceLength) {
  // Just a single y in either case is a yes: "yes" and an empty answer count as no and lead on to
  // the second question. Codes of 5 and less, zero and negative ones too, share the first column.
  // Code 7 with "n" then "y" is medium in column 7 - 5 = 2, which gives 2 points.
  const EarlySpeedCase cases[] = {
      {7, {"y"}, 4},        {7, {"n", "y"}, 2}, {7, {"Y"}, 4},      {7, {"yes", "y"}, 2},
      {7, {"n", "yes"}, 0}, {6, {"y"}, 4},      {6, {"N", "Y"}, 2}, {5, {"y"}, 6},
      {5, {"n", "y"}, 3},   {3, {"y"}, 6},      {3, {"n", "n"}, 0}, {1, {"", ""}, 0},
      {0, {"y"}, 6},        {0, {"n", "y"}, 3}, {-4, {"y"}, 6},
  };
  for (const EarlySpeedCase& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance) + ", first answer \"" + c.answers[0] +
                 "\"");
    EarlySpeedFixture f(c.distance);
    for (const std::string& answer : c.answers) f.terminal.answer(answer);
    EXPECT_EQ(rateEarlySpeed(f.console, f.card), c.points);
    // Every answer was taken: the second question came exactly when the first was not "y".
    EXPECT_TRUE(f.terminal.keys.empty());
    // A question takes three rows: its text, the prompt and a blank one. After one question the
    // points stand on row 5 + 3 = 8, after two on row 11.
    int pointsRow = c.answers.size() == 1 ? 8 : 11;
    EXPECT_EQ(trimmedRow(f.console.screen(), pointsRow),
              "         Early Speed Points for Northern Dancer = " + std::to_string(c.points));
    EXPECT_EQ(f.console.row(), pointsRow + 2);
    EXPECT_EQ(f.console.column(), 1);
  }
}

TEST(EarlySpeed, MileAndSeventyYardsAndLongerAsksNothingAndScoresZero) {
  for (int16_t distance = 8; distance <= 12; ++distance) {
    EarlySpeedFixture f(distance);
    // No answer is queued here, and the screen has to stay exactly as it was: the distance is
    // checked before anything is printed.
    Screen before = f.console.screen();
    EXPECT_EQ(rateEarlySpeed(f.console, f.card), 0) << distance;
    EXPECT_EQ(f.console.screen(), before) << distance;
    EXPECT_EQ(f.console.row(), 5);
    EXPECT_EQ(f.console.column(), 1);
  }
}

TEST(EarlySpeed, AsksAtColumnFiveAndShowsThePointsAtColumnTen) {
  EarlySpeedFixture f(7);
  f.terminal.answer("n");
  f.terminal.answer("y");
  rateEarlySpeed(f.console, f.card);
  const std::string rows[] = {
      firstQuestion,
      std::string(prompt) + "n",
      "",
      secondQuestion,
      std::string(prompt) + "y",
      "",
      "         Early Speed Points for Northern Dancer = 2",
      "",
      "",
  };
  for (int i = 0; i < 9; ++i) EXPECT_EQ(trimmedRow(f.console.screen(), 5 + i), rows[i]) << 5 + i;
  // The cells count from 0, so this is row 5, column 5, the first letter of the question, in the
  // colour the fixture set.
  EXPECT_EQ(f.console.screen().cells[4][4].attribute, 14);
}
