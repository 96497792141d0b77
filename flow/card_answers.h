#pragma once

#include <string>
#include <vector>

#include "flow/program.h"
#include "journal/replay.h"

// The card a journal holds, found by replaying it headless: nothing drawn, no journal kept, no
// hard copy printed, no results written. `refusal` is the message when the journal does not fit
// this program's questions.
struct CardReplayed {
  std::vector<CardAnswer> answers;
  std::vector<std::string> tables;   // the rows of each results table shown
  std::vector<PrintedCopy> printed;  // the hard copies the run printed
  std::string refusal;
};

CardReplayed replayHeadless(Replay replay);

// The replay is told the rows of the results tables of the whole card its journal holds, the
// answers dropped (--back) included: the rows the earlier run wrote.
// It hands back the refusal of that headless replay (empty when the card fits).
std::string noteEarlierTables(Replay& replay);
