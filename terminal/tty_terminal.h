#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/terminal.h"

// The real terminal taken over, or why it cannot be (standard input or output is not a
// terminal, its type is not known): the line to say, the terminal untouched.
struct OpenedTerminal {
  std::unique_ptr<Terminal> terminal;
  std::string refusal;
};

// Takes over the real terminal; it is given back as it was found when it is destroyed.
OpenedTerminal openTerminal(Clock& clock);
