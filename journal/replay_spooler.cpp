/*
 * Swallows print jobs until the replay is over, answering ok so that the program goes on as if
 * they had printed.
 */
#include "journal/replay_spooler.h"

PrinterCondition ReplaySpooler::beginJob(std::string_view title) {
  if (begun_) begun_(title, !replay_.over());
  return replay_.over() ? spooler_.beginJob(title) : PrinterCondition::ok;
}

PrinterCondition ReplaySpooler::write(std::string_view bytes) {
  return replay_.over() ? spooler_.write(bytes) : PrinterCondition::ok;
}

PrinterCondition ReplaySpooler::finishJob() {
  return replay_.over() ? spooler_.finishJob() : PrinterCondition::ok;
}
