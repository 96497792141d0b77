#pragma once

#include <cstdint>

#include "card/race_card.h"

class Console;

// Asks about the current horse's early speed and gives its Early Speed Points.
int16_t rateEarlySpeed(Console& console, const RaceCard& card);
