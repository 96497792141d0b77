#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "console/clock.h"
#include "printer/printer.h"

// The system's print spooler (CUPS), loaded only when the first hard copy begins. A closed job
// is followed for a few seconds on `clock`. Every failure is told to `tell` as one line for the
// user: which destination, and why. The jobs still waiting to print when their watch is over
// are told to `tellWaiting`, one line each (where, the job's number, what the printer says, how
// to cancel it), and told again, less those printed since, when the run ends.
std::unique_ptr<Spooler> makeCupsSpooler(Clock& clock,
                                         std::function<void(std::string_view)> tell = {},
                                         std::function<void(std::string_view)> tellWaiting = {});
