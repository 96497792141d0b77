#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "card/form_result.h"

constexpr int maxHorses = 15;
constexpr int maxRatedRaces = 15;

// One horse's row. ability[0] is slot 1: best first once the rating is done.
struct HorseEntry {
  std::string name;
  std::array<int16_t, maxRatedRaces> ability{};
  int16_t earlySpeedPoints = 0;
  int16_t formPoints = 0;
  FormRating formRating;
};

// The race being handicapped. horses[0] is horse 1; horseCount is the current horse's number.
struct RaceCard {
  std::string track;
  std::string date;
  int16_t raceNumber = 0;
  int16_t distance = 0;  // a code of the distance menu, taken as typed
  int16_t horseCount = 0;
  int16_t racesRated = 0;
  std::array<HorseEntry, maxHorses> horses;
};

void startRace(RaceCard& card);
// Enters the next horse; does nothing once the card holds maxHorses.
void startHorse(RaceCard& card);
HorseEntry& currentEntry(RaceCard& card);
const HorseEntry& currentEntry(const RaceCard& card);
void recordHorse(RaceCard& card, const FormResult& form, int16_t earlySpeedPoints);
void recordNotQualified(RaceCard& card);
