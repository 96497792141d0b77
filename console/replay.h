#pragma once

#include <string_view>

#include "console/key_journal.h"
#include "console/printer.h"
#include "console/terminal.h"

// A run taking up a journal goes through its keys before the keyboard's: every wait ends at
// once, nothing is drawn, rung or printed, and the screen is drawn whole once the keys are spent.
class ReplayTerminal final : public Terminal {
 public:
  ReplayTerminal(Terminal& terminal, KeyJournal& journal) : terminal(terminal), journal(journal) {}

  void present(const Screen& screen, CursorView cursor) override;
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override;
  // A replay that the program left before its last key, or that went where the program did
  // not, is refused: nothing of it is kept and the journal taken up stays as it was.
  [[noreturn]] void endProgram(int status, std::string_view report) override;
  void setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) override {
    terminal.setExitNotice(which, line, atNormalEndToo);
  }

  Terminal& terminal;
  KeyJournal& journal;
};

// The hard copies of the races replayed were printed by the run that made the journal.
class ReplaySpooler final : public Spooler {
 public:
  ReplaySpooler(Spooler& spooler, const KeyJournal& journal) : spooler(spooler), journal(journal) {}

  PrinterCondition beginJob() override;
  PrinterCondition write(std::string_view bytes) override;
  PrinterCondition finishJob() override;

  Spooler& spooler;
  const KeyJournal& journal;
};
