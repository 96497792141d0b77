/*
 * Reduces a destination's state, reasons and accepting flag to one printer condition. Several
 * troubles can hold at once, and the order of the tests decides which one is reported.
 */
#include "console/cups/destination_condition.h"

namespace {

bool isOutOfPaper(std::string_view reason) {
  return reason == "media-empty" || reason.starts_with("media-empty-");
}

bool isError(std::string_view reason) { return reason.ends_with("-error"); }

bool isNotReady(std::string_view reason) {
  return reason == "paused" || reason.ends_with("offline-report");
}

bool anyReason(std::string_view reasons, bool (*matches)(std::string_view)) {
  while (!reasons.empty()) {
    size_t comma = reasons.find(',');
    // With no comma left, substr takes npos as "to the end", so the last reason is tested too.
    if (matches(reasons.substr(0, comma))) return true;
    if (comma == std::string_view::npos) break;
    reasons.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

PrinterCondition destinationCondition(const DestinationState& destination) {
  constexpr std::string_view stopped = "5";
  if (destination.accepting == "false") return PrinterCondition::unavailable;
  // Before the error test, as media-empty-error matches both and should count as paper.
  if (anyReason(destination.reasons, isOutOfPaper)) return PrinterCondition::outOfPaper;
  if (anyReason(destination.reasons, isError)) return PrinterCondition::fault;
  if (destination.state == stopped || anyReason(destination.reasons, isNotReady)) {
    return PrinterCondition::timeout;
  }
  return PrinterCondition::ok;
}
