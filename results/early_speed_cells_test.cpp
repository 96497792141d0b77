// Every cell of the early speed points: each class at each of today's race lengths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/early_speed.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

struct SpeedClass {
  const char* name;
  std::vector<std::string> answers;  // to the 2-lengths question, then the 5-lengths one
  // The points by today's length: up to 6 1/2 furlongs, 7 furlongs, 1 mile, and longer.
  int16_t points[4];
};
const SpeedClass speedClasses[] = {
    {"High", {"y"}, {6, 4, 4, 0}},
    {"Medium", {"n", "y"}, {3, 2, 2, 0}},
    {"None", {"n", "n"}, {0, 0, 0, 0}},
};

// The column of today's distance code: 5 or less, 6, 7, 8 or more.
int lengthColumn(int16_t distance) {
  if (distance <= 5) return 0;
  if (distance >= 8) return 3;
  return distance - 5;
}

}  // namespace

TEST(EarlySpeedCells, EachClassAtEachLengthEarnsItsPoints) {
  for (const SpeedClass& speedClass : speedClasses) {
    for (int16_t distance = -1; distance <= 12; ++distance) {
      SCOPED_TRACE(testing::Message() << speedClass.name << ", distance " << distance);
      ConsoleOnFakes fakes;
      setViewport(fakes.console, 5, 19);
      RaceCard card;
      card.distance = distance;
      startHorse(card);
      currentEntry(card).name = "Dancer";
      for (const std::string& answer : speedClass.answers) fakes.terminal.answer(answer);
      const size_t typed = fakes.terminal.keys.size();
      EXPECT_EQ(rateEarlySpeed(fakes.console, card), speedClass.points[lengthColumn(distance)]);
      // From 1 mile 70 yds. on nothing is asked; below it every answer is taken.
      EXPECT_EQ(fakes.terminal.keys.size(), distance >= 8 ? typed : 0);
    }
  }
}
