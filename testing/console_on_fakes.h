#pragma once

// The console as the tests drive it: on a scripted terminal and a virtual clock, and for the
// tests of hard copies with the printer on an in-memory spooler.

#include "console/console.h"
#include "printer/printer.h"
#include "testing/memory_spooler.h"
#include "testing/recording_listener.h"
#include "testing/scripted_terminal.h"

struct ConsoleOnFakes {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  RecordingListener listener;
  Console console{terminal, clock, listener};
};

struct PrinterOnFakes : ConsoleOnFakes {
  MemorySpooler spooler;
  Printer printer{console, spooler};
};
