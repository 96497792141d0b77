#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/screen.h"
#include "printer/printer.h"
#include "testing/scripted_terminal.h"
#include "tests/monkey/monkey_coverage.h"

// How a run is meant to end, once its random keys are spent: the user declines everything, or
// breaks into an answer, or the printer fails at a hard copy.
enum class Ending { normal, ctrlC, ctrlBreak, printerFailure };
enum class FailurePoint { atBegin, atWrite, atFinish };

struct RunPlan {
  uint64_t seed = 0;
  int64_t keys = 0;  // random keys before the run heads for its end
  Ending ending = Ending::normal;
  PrinterCondition condition = PrinterCondition::ok;  // for a printer failure
  FailurePoint point = FailurePoint::atBegin;
  int failingWrite = 1;  // the spooler write that fails, at FailurePoint::atWrite
};

struct RunReport {
  int64_t keys = 0;
  int horses = 0;
  int races = 0;
  int hardCopies = 0;
  std::optional<ProgramEnded> end;
  Screen finalScreen;
  std::string printed;  // every hard copy's bytes
  // Broken promises: each names what was seen, and where.
  std::vector<std::string> problems;
  std::vector<Key> keyLog;
};

// One whole run of the program, title screens to the end, driven by a monkey that reads the
// screen at every wait and types one key per wait. Invariants are checked at every presented
// screen and at the end; what the monkey reached is added to `coverage`.
RunReport runMonkey(const RunPlan& plan, Coverage& coverage);
// The keys of a recorded run pressed again, one per wait, with the same checks.
RunReport replayRun(const RunPlan& plan, const std::vector<Key>& keys);
