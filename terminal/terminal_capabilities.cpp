#include "terminal/terminal_capabilities.h"

#include <algorithm>

// Colours are drawn with setaf and setab alone.
int readTerminalColours(const TerminalCapabilities& can) {
  if (can.foreground.empty() || can.background.empty()) return 0;
  return std::max(0, can.colours);
}
