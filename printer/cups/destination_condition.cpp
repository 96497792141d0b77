/*
 * Turns the strings a print destination reports about itself into a PrinterCondition, and that
 * condition into words for the user. Both condition functions test in a fixed order and return at
 * the first match, so the order of their lines is the precedence. Nothing is kept between calls.
 */
#include "printer/cups/destination_condition.h"

namespace {

bool isOutOfPaper(std::string_view reason) {
  // The trailing dash lets "media-empty-warning" match but not a longer word that merely begins
  // with "media-empty".
  return reason == "media-empty" || reason.starts_with("media-empty-");
}

bool isError(std::string_view reason) { return reason.ends_with("-error"); }

bool isOffline(std::string_view reason) { return reason.ends_with("offline-report"); }

bool isNotReady(std::string_view reason) { return reason == "paused" || isOffline(reason); }

// Splits on bare commas without trimming, so a space after a comma would stay in the keyword and
// defeat an exact match. "media-low-report,paused" is tested as "media-low-report", then as
// "paused".
bool anyReason(std::string_view reasons, bool (*matches)(std::string_view)) {
  while (!reasons.empty()) {
    size_t comma = reasons.find(',');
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
  // Must come before the error test: "media-empty-error" also ends in "-error" and would otherwise
  // count as a fault.
  if (anyReason(destination.reasons, isOutOfPaper)) return PrinterCondition::outOfPaper;
  if (anyReason(destination.reasons, isError)) return PrinterCondition::fault;
  if (destination.state == stopped || anyReason(destination.reasons, isNotReady)) {
    return PrinterCondition::timeout;
  }
  return PrinterCondition::ok;
}

std::string destinationFault(PrinterCondition condition, const DestinationState& destination) {
  std::string why;
  switch (condition) {
    case PrinterCondition::unavailable:
      why = "the printer does not accept jobs";
      break;
    case PrinterCondition::outOfPaper:
      why = "the printer is out of paper";
      break;
    case PrinterCondition::fault:
      why = "the printer reports a fault";
      break;
    case PrinterCondition::timeout:
      why = anyReason(destination.reasons, isOffline) ? "the printer is off line"
                                                      : "the printer is stopped";
      break;
    default:
      why = "the printer did not print the job";
      break;
  }
  // "none" is the keyword for no reasons, so it adds no parentheses, just like an empty value.
  if (!destination.reasons.empty() && destination.reasons != "none") {
    why += " (" + std::string(destination.reasons) + ")";
  }
  return why;
}

PrinterCondition failedJobCondition(const DestinationState& destination) {
  if (anyReason(destination.reasons, isOutOfPaper)) return PrinterCondition::outOfPaper;
  if (anyReason(destination.reasons, isError)) return PrinterCondition::fault;
  // Not "paused": the spooler pauses a queue because of the failure itself.
  if (anyReason(destination.reasons, isOffline)) return PrinterCondition::timeout;
  return PrinterCondition::ioError;
}
