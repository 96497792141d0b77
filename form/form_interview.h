#pragma once

#include "card/form_result.h"
#include "card/race_card.h"

class Console;

// The form qualification interview of the current horse of the card (only its name is read).
FormResult runFormInterview(Console& console, const RaceCard& card);
