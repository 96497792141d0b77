#pragma once

#include <string>
#include <string_view>

// The terminal description's capabilities. Reading them needs an ncurses screen; formatting
// does not.

// The capability's text, or nullptr when the description lacks it.
const char* terminfoString(const char* name);

// The capability's bytes as written to the terminal, without padding marks ($<5>), which only
// tputs understands; empty when the description lacks it.
std::string terminfoBytes(const char* name);

// Whether the description sets the boolean capability.
bool terminfoFlag(const char* name);

// A parameterised capability's text filled in (as tiparm does) and without padding marks;
// empty when `text` is.
std::string terminfoFormat(const std::string& text, int first, int second = 0);
