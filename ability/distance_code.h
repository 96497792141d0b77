#pragma once

#include <cstdint>

// The number 1..12 of a race length in the distance menu, from 4 1/2 furlongs to 1 1/2 miles.
using DistanceCode = int16_t;
