#pragma once

#include <cstdint>
#include <string_view>

class Console;

// The two signs of especially good form that earn Form Points; at most one per horse.
enum class FormAward : uint8_t {
  bigWin,          // won by more than 3 lengths without an early lead of more than 1
  improvingHorse,  // a clearly stronger last race than the one before
};

constexpr int16_t bigWinPoints = 4;
constexpr int16_t improvingHorsePoints = 2;

// The award's screen, ending with the horse's Form Points and a pause; the viewport is
// cleared afterwards. A Big Win is shown on a viewport the caller has cleared.
void showFormPointsScreen(Console& console, FormAward award, std::string_view name, int16_t points);
