#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "console/key.h"
#include "tests/monkey/spot.h"

// What the monkey means to do with the horse it is entering. The plans lean the interview one
// way or another, so that rare roads through the form tree come up often enough.
struct HorsePlan {
  // For form questions 1 to 23: how often the answer is one of the letters the question tests.
  std::array<double, 23> formMatch{};
  int16_t surfaceToday = 1;
  int16_t surfaceLast = 1;
  bool ratesManyRaces = false;
};

// The user at the keyboard: its dice, its plans for the horse and race at hand, and the length
// of the past race it last asked for, so that the times it types fit that race.
struct Monkey {
  std::mt19937_64 random;
  HorsePlan horse;
  bool fillsTheCard = false;
  int16_t pastRaceCode = 4;
};

void planHorse(Monkey& monkey);
void planRace(Monkey& monkey);

// A plausible answer to the question, typed with the odd slip, detour or flood, ending in Enter.
// It never holds Enter before the end, nor Ctrl+C or Ctrl+Break.
std::vector<Key> typedAnswer(Monkey& monkey, Spot spot);
// The answer that heads for the end of the program: plain, short, and declining every further
// horse, race and past race. `printing` answers yes to the hard copy and to another race.
std::vector<Key> endingAnswer(Spot spot, bool printing);
// Any key for a screen that waits for one (never Ctrl+C or Ctrl+Break).
Key anyKey(Monkey& monkey);
// A letter typed during a pause, which the next answer receives first.
Key typedAheadKey(Monkey& monkey);
// Any key of the line editor but Enter, Ctrl+C and Ctrl+Break.
Key editingNoise(Monkey& monkey);
