#pragma once

#include <string>

// How a run ended: the exit status, and the report the user should still see once the terminal
// is given back (empty but after a report). `byTerminal`: the terminal ended it itself (Ctrl+C
// while it was too small), and everything stays where it stood.
struct RunEnd {
  int status = 0;
  std::string report;
  bool byTerminal = false;
};
