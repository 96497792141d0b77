#pragma once

// The whole program, headless: the keys typed from a script, run to its end on a scripted
// terminal, a virtual clock and an in-memory spooler.

#include <string>
#include <vector>

#include "flow/main_flow.h"
#include "testing/console_on_fakes.h"

struct ProgramOnFakes : PrinterOnFakes {
  void answers(const std::vector<std::string>& lines) { terminal.answersLater(lines); }
  void anyKey() { terminal.anyKeyLater(); }

  // The program's end; ScriptExhausted when it waits for a key the script does not hold.
  ProgramEnded run() {
    try {
      runProgram(console, printer);
    } catch (const ProgramEnded& end) {
      return end;
    }
  }
};
