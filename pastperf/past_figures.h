#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pastperf/file_records.h"

// The figures of a past race as the interview takes them.

// A time in whole seconds and fifths of a second, as the handicapper types it.
struct Fifths {
  int seconds = 0;
  int digit = 0;  // 0 to 4

  bool operator==(const Fifths&) const = default;
};

// Seconds and hundredths to the nearest fifth, on whole hundredths; a time halfway between two
// fifths goes to the slower one, and five fifths carry into the next second (45.95 is 46.0).
// Nothing for a time that is not above 0 (blank, 0.00) or is absurdly long.
std::optional<Fifths> toFifths(const FileNumber& seconds);

// "45.3".
std::string fifthsText(Fifths time);

// A figure as the file writes it, at most to its hundredths and without trailing zeros:
// "0.5", "12", "45.53".
std::string figureText(double figure);

// A time of the file as it writes it, in seconds and hundredths: "45.53", "0.00".
std::string hundredthsText(double seconds);

std::string_view callName(CallIndex call);

// The horse's lengths behind the leader at a call: 0 where it led, the file's lengths where it
// did not; nothing where the file has no place for it (blank, or a call missed) or no lengths.
std::optional<double> behindAt(const PastCall& call);

// What the file holds of a call, for a comment: "2nd call 0.5 behind", "1st call led by 1.5",
// "stretch: no place (K)", "finish: no lengths behind".
std::string describeCall(const PastCall& call, CallIndex index);
