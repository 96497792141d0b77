#pragma once

#include <memory>

#include "console/clock.h"
#include "console/terminal.h"

// Takes over the real terminal. When standard input or output is not a terminal it
// says so on standard error and ends the program with status 2.
std::unique_ptr<Terminal> openTerminal(Clock& clock);
