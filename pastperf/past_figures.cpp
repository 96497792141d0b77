/*
 * Turns the file's times and lengths into the text that answers and comments show. Times are
 * reduced to whole fifths in integer arithmetic before they are printed, while a horse's lengths
 * at a call depend first on its place there: 0 means no place, 1 means it led.
 */
#include "pastperf/past_figures.h"

#include <cmath>
#include <cstdio>

std::optional<Fifths> toFifths(const FileNumber& seconds) {
  if (!seconds || !(*seconds > 0) || *seconds >= 10000) return std::nullopt;
  // Whole hundredths make a halfway case exact: 45.50 gives 4550, which is 227 fifths with 10
  // over, so 228 fifths or 45.3.
  long hundredths = std::lround(*seconds * 100);
  long fifths = hundredths / 20 + (hundredths % 20 >= 10 ? 1 : 0);
  if (fifths == 0) return std::nullopt;
  return Fifths{static_cast<int>(fifths / 5), static_cast<int>(fifths % 5)};
}

std::string fifthsText(Fifths time) {
  return std::to_string(time.seconds) + "." + std::to_string(time.digit);
}

std::string figureText(double figure) {
  char text[64];
  // Two decimals always put a point in the text, so stripping zeros cannot eat into a whole
  // number: 100 goes from "100.00" through "100." to "100".
  std::snprintf(text, sizeof text, "%.2f", figure);
  std::string shown = text;
  while (shown.ends_with('0')) shown.pop_back();
  if (shown.ends_with('.')) shown.pop_back();
  if (shown == "-0") shown = "0";
  return shown;
}

std::string hundredthsText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

std::string_view callName(CallIndex call) {
  switch (call) {
    case firstCall:
      return "1st call";
    case secondCall:
      return "2nd call";
    case stretchCall:
      return "stretch";
    case finishCall:
    case callsKept:
      break;
  }
  return "finish";
}

std::optional<double> behindAt(const PastCall& call) {
  if (call.position.place == 0) return std::nullopt;
  // The leader's lengths field is ignored, so a blank one there does not cost the race its
  // figures.
  if (call.position.place == 1) return 0.0;
  return call.behind;
}

std::string describeCall(const PastCall& call, CallIndex index) {
  std::string name(callName(index));
  if (call.position.place == 0) {
    if (call.position.letters.empty()) return name + ": no place";
    return name + ": no place (" + call.position.letters + ")";
  }
  if (call.position.place == 1) {
    if (!call.leadOrBehind || *call.leadOrBehind == 0) return name + " led";
    return name + " led by " + figureText(*call.leadOrBehind);
  }
  if (!call.behind) return name + ": no lengths behind";
  return name + " " + figureText(*call.behind) + " behind";
}
