#include "card/race_card.h"

#include <algorithm>

void startRace(RaceCard& card) {
  card.horseCount = 0;
  card.racesRated = 0;
  for (HorseEntry& horse : card.horses) {
    horse.earlySpeedPoints = 0;
    horse.formPoints = 0;
    horse.formRating.clear();
    horse.ability.fill(0);
  }
}

void startHorse(RaceCard& card) {
  if (card.horseCount >= maxHorses) return;
  ++card.horseCount;
  card.racesRated = 0;
  currentEntry(card).ability.fill(0);
}

// Before the first horse there is no current row; the first row stands in so that nothing
// outside the table is ever touched.
static int currentIndex(const RaceCard& card) {
  return std::clamp<int>(card.horseCount, 1, maxHorses) - 1;
}

HorseEntry& currentEntry(RaceCard& card) { return card.horses[currentIndex(card)]; }

const HorseEntry& currentEntry(const RaceCard& card) { return card.horses[currentIndex(card)]; }

void recordHorse(RaceCard& card, const FormResult& form, int16_t earlySpeedPoints) {
  HorseEntry& horse = currentEntry(card);
  horse.earlySpeedPoints = earlySpeedPoints;
  horse.formPoints = form.formPoints;
  horse.formRating = form.rating;
}

void recordNotQualified(RaceCard& card) {
  HorseEntry& horse = currentEntry(card);
  horse.earlySpeedPoints = 0;
  horse.formPoints = 0;
  horse.formRating = "NQ";
}
