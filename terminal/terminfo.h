#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The terminal description (terminfo) and its capabilities. Reading them needs a description
// loaded; formatting does not.

// Loads the description of terminal type `type` (nullptr: $TERM) from the terminfo database,
// read by the program itself. Returns whether one was found.
bool loadTerminalDescription(const char* type);

// The capability's text, or nullptr when the description lacks it.
const char* terminfoString(const char* name);

// The capability's bytes as written to the terminal, without padding marks ($<5>), which only
// tputs understands; empty when the description lacks it.
std::string terminfoBytes(const char* name);

// Whether the description sets the boolean capability.
bool terminfoFlag(const char* name);

// The numeric capability; -1 when the description lacks it.
int terminfoNumber(const char* name);

// The keys the description names (kcuu1, kf1, kLFT5...), in its order: each capability's name
// and its bytes.
std::vector<std::pair<std::string_view, std::string>> describedKeys();

// A parameterised capability's text filled in (as tiparm does) and without padding marks;
// empty when `text` is.
std::string terminfoFormat(const std::string& text, int first, int second = 0);
