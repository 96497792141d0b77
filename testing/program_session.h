#pragma once

// A whole run of the program, headless, for tests: the script is typed and the program runs
// to its end on a scripted terminal, a virtual clock and an in-memory spooler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "flow/main_flow.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

struct ProgramSession : ::testing::Test {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  MemorySpooler spooler;
  Console console{terminal, clock};
  Printer printer{console, spooler};

  ProgramSession() { console.printer = &printer; }

  // Each answer is typed once the program waits for it, so every question is presented.
  void answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) terminal.answerLater(line);
  }
  void anyKey() { terminal.pressLater(charKey(' ')); }

  ProgramEnded run() {
    try {
      runProgram(console, printer);
    } catch (const ProgramEnded& end) {
      return end;
    }
  }
};
