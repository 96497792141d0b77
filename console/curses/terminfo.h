#pragma once

#include <string>

// The terminal description's string capabilities. Need an ncurses screen.

// The capability's text, or nullptr when the description lacks it.
const char* terminfoString(const char* name);

// The capability's bytes as written to the terminal, without padding marks ($<5>), which only
// tputs understands; empty when the description lacks it.
std::string terminfoBytes(const char* name);
