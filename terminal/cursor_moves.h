#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_capabilities.h"

// A cell of the terminal, counted from 0 at the top-left.
struct TerminalPlace {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(TerminalPlace, TerminalPlace) = default;
};

// The fewest bytes that take the terminal's cursor from `from` (nullopt when it is not known)
// to `to`: nothing, backspaces, a carriage return, a move along the row or the full address.
std::string cheapestMove(const TerminalCapabilities& can, std::optional<TerminalPlace> from,
                         TerminalPlace to);
