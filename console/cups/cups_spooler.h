#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "console/printer.h"

// The system's print spooler (CUPS), loaded only when the first hard copy begins. Every failure
// is told to `tell` as one line for the user: which destination, and why.
std::unique_ptr<Spooler> makeCupsSpooler(std::function<void(std::string_view)> tell = {});
