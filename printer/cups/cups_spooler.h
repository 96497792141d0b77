#pragma once

#include <memory>

#include "printer/printer.h"

// The system's print spooler (CUPS), loaded only when the first hard copy begins.
std::unique_ptr<Spooler> makeCupsSpooler();
