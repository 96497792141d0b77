#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/answer_rules.h"
#include "tests/monkey/spot.h"

class Console;

// The viewport's rows up to the cursor (the cell before it), joined row after row with all 80
// columns each, so a line that wrapped reads on without a break.
std::string textUpToCursor(const Console& console);
// The whole viewport, joined the same way.
std::string viewportText(const Console& console);

// The question the line editor waits at. A question asked again after "Redo from start" is read
// as `previous`, with `redo` set and the message shown above "Redo from start", if any.
// `typedAhead` characters were typed before the question came up and stand after its "? ".
struct PromptReading {
  Spot spot = Spot::unknown;
  bool redo = false;
  Rejection message = Rejection::none;
};
PromptReading readPrompt(const Console& console, Spot previous, std::size_t typedAhead);

// A screen that waits for any key (`timed` false) or a pause (`timed` true), by its text.
Spot readWait(const Console& console, bool timed);

// The length of the horse's name in the line "Ability Points for <name> for that race =" that a
// pause is showing, worked back from where the console's placement rule put its three pieces.
std::optional<std::size_t> shownNameLength(const Console& console);
