#pragma once

#include <string>
#include <string_view>

#include "printer/printer.h"

// What a print destination says about itself when it is listed: the values of its
// printer-state ("3" idle, "4" processing, "5" stopped), printer-state-reasons (keywords separated
// by commas, such as "media-empty-error" or "offline-report") and printer-is-accepting-jobs
// ("true" or "false"). A value the destination did not give is empty.
struct DestinationState {
  std::string_view state;
  std::string_view reasons;
  std::string_view accepting;
};

// Whether a job can be sent to the destination, and if not, which failure it meets. Checked in
// this order: not accepting jobs (unavailable), out of paper, any other error reason (fault),
// stopped, paused or off line (timeout).
PrinterCondition destinationCondition(const DestinationState& destination);

// The message for a job of ours that failed at the destination: out of paper, a fault or off
// line where its printer-state-reasons say so, otherwise an I/O error.
PrinterCondition failedJobCondition(const DestinationState& destination);

// Why the destination cannot print, in words, with its state reasons: "the printer is stopped
// (paused)". `condition` is what it was found to be.
std::string destinationFault(PrinterCondition condition, const DestinationState& destination);
