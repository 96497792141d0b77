#pragma once

#include "card/race_card.h"

class Console;

// Rates as many past races of the current horse as the user wants, one ability slot per pass,
// and leaves the slots best first with the viewport cleared.
void runAbilityRating(Console& console, RaceCard& card);

// Puts ability slots 1..count of the row in non-increasing order (neighbour exchanges).
void sortAbilityBestFirst(HorseEntry& horse, int count);
