#pragma once

#include "journal/replay.h"
#include "printer/printer.h"

// The hard copies of the races replayed were printed by the run that made the journal.
class ReplaySpooler final : public Spooler {
 public:
  ReplaySpooler(Spooler& spooler, const Replay& replay) : spooler_(spooler), replay_(replay) {}

  PrinterCondition beginJob(std::string_view title) override;
  PrinterCondition write(std::string_view bytes) override;
  PrinterCondition finishJob() override;
  void runEnds() override { spooler_.runEnds(); }

 private:
  Spooler& spooler_;
  const Replay& replay_;
};
