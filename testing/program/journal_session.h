#pragma once

// Runs of the whole program, headless, that keep their keys in a journal folder outlasting
// them, and their results in a file when a test gives one: a run stopped when its keys run out (as
// a kill or a hang-up would stop it), then a run that takes up its journal. Wired as the program's
// entry point wires the real ones.

#include <optional>
#include <string>
#include <vector>

#include "flow/card_answers.h"
#include "flow/program.h"
#include "flow/run_start.h"
#include "journal/journals.h"
#include "journal/take_up.h"
#include "testing/memory_journal_folder.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

constexpr const char* journalTestVersion = GALLO_VERSION;

// Thrown by a test's fake to stop the run on the spot, as a kill would.
struct Killed {};

struct JournalRun {
  explicit JournalRun(MemoryJournalFolder& folder) : folder(folder) { terminal.keepHistory = true; }

  // Takes up the newest journal; the refusal's message, or the empty text.
  std::string resume(int back = 0) {
    TakenUp taken = takeUpJournal(journals, journalTestVersion, back);
    replay = std::move(taken.replay);
    if (taken.refusal.empty()) noteEarlierTables(replay);
    return taken.refusal;
  }

  // Takes up the newest journal to type its answer `answer` again, as --change does.
  std::string resumeToChange(int answer) {
    if (std::string refusal = resume(); !refusal.empty()) return refusal;
    return prepareChange(replay, answer);
  }

  // Runs to the end, or until the program waits for a key with none left or a fake throws
  // Killed (it is then stopped as a kill stops it). Either way the folder's locks are let go
  // afterwards.
  std::optional<ProgramEnded> run() {
    program.emplace(RunParts{.terminal = terminal,
                             .clock = clock,
                             .spooler = spooler,
                             .journals = &journals,
                             .results = results,
                             .replay = std::move(replay),
                             .started = "now",
                             .heldFile = heldFile});
    std::optional<ProgramEnded> end;
    try {
      int status = program->run();
      end = ProgramEnded{status, program->report(), program->notices(status)};
    } catch (const ScriptExhausted&) {
    } catch (const Killed&) {
    }
    folder.endOfProcess();
    return end;
  }

  MemoryJournalFolder& folder;
  Journals journals{folder, MemoryJournalFolder::journals};  // as this run's process sees them
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  MemorySpooler spooler;
  ResultsTarget results;  // no file unless a test gives one
  HeldFileWait heldFile;  // at the terminal unless a test gives a clock
  Replay replay;
  std::optional<Program> program;
};
