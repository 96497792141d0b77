#pragma once

// Runs of the whole program, headless, that keep their keys in a journal folder outlasting
// them, and their results in a file when a test gives one: a run stopped when its keys run out (as
// a kill or a hang-up would stop it), then a run that takes up its journal. Wired as the program's
// entry point wires the real ones.

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_journal.h"
#include "console/printer.h"
#include "console/replay.h"
#include "flow/main_flow.h"
#include "flow/results_file.h"
#include "flow/resume.h"
#include "testing/memory_journal_folder.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

constexpr const char* journalTestVersion = "1.3";

struct JournalRun {
  explicit JournalRun(MemoryJournalFolder& folder) : folder(folder) {
    console.journal = &journal;
    terminal.keepHistory = true;
  }

  // Takes up the newest journal; the refusal's message, or the empty text.
  std::string resume(int back = 0) {
    return takeUpJournal(journal, folder, journalTestVersion, back);
  }

  // Runs to the end, or until the program waits for a key with none left (it is then stopped
  // as a kill stops it). Either way the folder's locks are let go afterwards.
  std::optional<ProgramEnded> run() {
    if (startJournal(journal, folder, JournalHeader{journalFormat, journalTestVersion, "now"})) {
      keys.setExitNotice(ExitNotice::journal, keptNotice(), false);
    } else {
      keys.setExitNotice(ExitNotice::journal, notKeptNotice(journal), true);
    }
    std::optional<ProgramEnded> end;
    try {
      runProgram(console, printer, &results);
    } catch (const ProgramEnded& ended) {
      end = ended;
    } catch (const ScriptExhausted&) {
    }
    folder.endOfProcess();
    return end;
  }

  MemoryJournalFolder& folder;
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  MemorySpooler spooler;
  KeyJournal journal;
  ReplayTerminal keys{terminal, journal};
  ReplaySpooler paper{spooler, journal};
  Console console{keys, clock};
  Printer printer{console, paper};
  ResultsFile results;  // no file unless a test gives one
};
