#pragma once

#include <string>
#include <vector>

#include "flow/command_line.h"
#include "journal/journal_folder.h"
#include "journal/journals.h"
#include "journal/replay.h"

// What a run starts from, found before the terminal is touched: the journal taken up and the
// results file's path. A refusal ends the program before it starts.
struct RunStart {
  Replay replay;
  std::string csvPath;                  // absolute; empty: no results file
  std::vector<std::string> passedOver;  // the newer journals passed over, and why
  std::string refusal;                  // empty: the run can start; said alone
};

// The run `line` asks for: with --resume the journal taken up, replayed headless to see that it
// fits this program's questions, and made ready for --change.
RunStart prepareRun(const CommandLine& line, Journals& folder);

// The card replayed headless as far as answer `answer` (from 1), where the keyboard takes over
// and the later answers follow while their questions fit. The refusal, or the empty text.
std::string prepareChange(Replay& replay, int answer);

// The card --resume would take up from the journal folder `folderPath` of `disk` when it holds
// an answer, or else the newest card of its finished cards that holds one and was not discarded,
// as --answers lists it; the folders are only read.
struct CardListing {
  std::string listing;
  std::vector<std::string> passedOver;
  std::string said;  // which card is listed, for standard error
  std::string refusal;
};
CardListing listCard(JournalFolder& disk, const std::string& folderPath);
