#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "journal/replay.h"
#include "printer/printer.h"

// The hard copies of the races replayed were printed by the run that made the journal. Each copy
// begun is told to `begun`, with whether it was one of those.
class ReplaySpooler final : public Spooler {
 public:
  using Begun = std::function<void(std::string_view title, bool replayed)>;
  ReplaySpooler(Spooler& spooler, const Replay& replay, Begun begun = {})
      : spooler_(spooler), replay_(replay), begun_(std::move(begun)) {}

  PrinterCondition beginJob(std::string_view title) override;
  PrinterCondition write(std::string_view bytes) override;
  PrinterCondition finishJob() override;
  void runEnds() override { spooler_.runEnds(); }

 private:
  Spooler& spooler_;
  const Replay& replay_;
  Begun begun_;
};
