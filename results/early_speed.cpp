// Early speed counts only in the shorter races: a horse that is close to the lead at the first
// call earns points by its class and today's race length.

#include "results/early_speed.h"

#include <array>
#include <string_view>

#include "console/answer_rules.h"
#include "console/console.h"
#include "console/prompted_input.h"

namespace {

enum SpeedClass { high, medium, none };

// Today's race lengths by distance code: up to 6 1/2 furlongs, 7 furlongs, 1 mile, and
// 1 mile 70 yds. and longer.
constexpr int lengthColumns = 4;
constexpr int16_t lastShortDistance = 5;
constexpr int16_t lastRatedDistance = 7;

constexpr std::array<std::array<int16_t, lengthColumns>, 3> pointsByClass{{
    {6, 4, 4, 0},  // High
    {3, 2, 2, 0},  // Medium
    {0, 0, 0, 0},  // None
}};

constexpr std::string_view closeCallPrompt =
    "call in at least half of the races shown in the past performances (y/n)";

int lengthColumn(int16_t distance) {
  if (distance <= lastShortDistance) return 0;
  if (distance > lastRatedDistance) return lengthColumns - 1;
  return distance - lastShortDistance;
}

// One question: was the horse within so many lengths of the lead at the first call.
bool askWithinLengths(Console& console, const QuestionId& question, std::string_view name,
                      std::string_view lengths) {
  tabTo(console, 5);
  printText(console, "Has ");
  printText(console, name);
  printText(console, lengths);
  console.newLine();
  tabTo(console, 5);
  return isYes(askText(console, question, closeCallPrompt));
}

SpeedClass askSpeedClass(Console& console, std::string_view name, int16_t horse) {
  if (askWithinLengths(console, earlySpeedQuestion(1, horse), name,
                       " been within 2 lengths of the lead at the first")) {
    return high;
  }
  console.newLine();
  if (askWithinLengths(console, earlySpeedQuestion(2, horse), name,
                       " been within 5 lengths of the lead at the first")) {
    return medium;
  }
  return none;
}

void showPoints(Console& console, std::string_view name, int16_t points) {
  console.newLine();
  tabTo(console, 10);
  printText(console, "Early Speed Points for ");
  printText(console, name);
  printText(console, " =");
  printInteger(console, points);
  console.newLine();
  console.newLine();
}

}  // namespace

int16_t rateEarlySpeed(Console& console, const RaceCard& card) {
  if (card.distance > lastRatedDistance) return 0;
  const std::string& name = currentEntry(card).name;
  int16_t points =
      pointsByClass[askSpeedClass(console, name, card.horseCount)][lengthColumn(card.distance)];
  showPoints(console, name, points);
  return points;
}
