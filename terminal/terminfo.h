#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_capabilities.h"

// The description of terminal type `type`, read once through the terminfo library (libtinfo)
// into the program's own table; nothing is printed. None when the library knows no such type or
// finds no database; a hard-copy type gives a table without cursor addressing.
std::optional<TerminalCapabilities> readTerminalDescription(const char* type);

// A parameterised capability's text filled in (by the terminfo library) and without padding
// marks ($<5>), which only tputs understands; empty when `text` is.
std::string terminfoFormat(const std::string& text, int first, int second = 0);
