#pragma once

#include <string_view>

#include "console/console.h"

// The keeping of the card's journal stopped part-way (a full disk): said at once on the screen's
// last row, below the frames, where no question is ever asked. The cursor, the question and the
// answer being typed stay as they are.
void showKeepingStopped(Console& console, std::string_view why);
