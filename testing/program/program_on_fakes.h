#pragma once

// The whole program, headless: the keys typed from a script, run to its end on a scripted
// terminal, a virtual clock, an in-memory spooler and an in-memory journal folder, wired as the
// real program is.

#include <string>
#include <vector>

#include "flow/program.h"
#include "journal/journals.h"
#include "testing/memory_journal_folder.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

struct ProgramOnFakes {
  void answers(const std::vector<std::string>& lines) { terminal.answersLater(lines); }
  void anyKey() { terminal.anyKeyLater(); }

  // The program's end; ScriptExhausted when it waits for a key the script does not hold.
  ProgramEnded run() {
    int status = program.run();
    return {status, program.report(), program.notices(status)};
  }

  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  MemorySpooler spooler;
  MemoryJournalFolder folder;
  Journals journals{folder, MemoryJournalFolder::journals};
  Program program{{.terminal = terminal,
                   .clock = clock,
                   .spooler = spooler,
                   .journals = &journals,
                   .results = {}}};
  const Console& console = program.console();
};
