/*
 * Declares rules of one shape, each turning a question's context into a line with its comments.
 * The first six always answer, and apart from noHardCopy they need the record they read to be set.
 */
#pragma once

#include <optional>

#include "pastperf/answer_rules.h"

// The day's, the race's and the horse's own questions, and the ability rating's, from the file.

std::optional<ComputedAnswer> trackCode(const Asked& asked);
std::optional<ComputedAnswer> dayDate(const Asked& asked);
std::optional<ComputedAnswer> numberOfRace(const Asked& asked);
std::optional<ComputedAnswer> lengthOfRace(const Asked& asked);
std::optional<ComputedAnswer> nameOfHorse(const Asked& asked);
std::optional<ComputedAnswer> noHardCopy(const Asked& asked);

// These give nothing when the horse has fewer rated past races than the question's number.
std::optional<ComputedAnswer> ratedLength(const Asked& asked);
std::optional<ComputedAnswer> ratedFourFurlongTime(const Asked& asked);
std::optional<ComputedAnswer> ratedSecondTime(const Asked& asked);
std::optional<ComputedAnswer> ratedFourFurlongLengths(const Asked& asked);
std::optional<ComputedAnswer> ratedSecondCallLengths(const Asked& asked);
std::optional<ComputedAnswer> anotherRatedRace(const Asked& asked);
