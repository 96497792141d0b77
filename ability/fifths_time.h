#pragma once

// A race time as handicappers write it: whole seconds, then fifths of a second in the first
// decimal digit (46.2 is 46 2/5 seconds). Held exactly as typed.
using FifthsTime = float;

// Whole seconds plus twice the fraction: 46.2 gives 46.4. The digits are not checked, so 46.5
// gives 47.0. Infinities and not-a-number pass through unchanged.
float fifthsToSeconds(FifthsTime time);
