#pragma once

#include "flow/race_card.h"
#include "form/form_result.h"

class Console;

// The form qualification interview of the current horse of the card (only its name is read).
FormResult runFormInterview(Console& console, const RaceCard& card);
