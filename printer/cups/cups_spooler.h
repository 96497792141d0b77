#pragma once

#include <memory>

#include "console/terminal.h"
#include "printer/printer.h"

// The system's print spooler (CUPS), loaded only when the first hard copy begins. A closed job
// is followed for a few seconds on `clock`.
std::unique_ptr<Spooler> makeCupsSpooler(Clock& clock);
