#pragma once

#include <string>
#include <string_view>

#include "journal/journal_folder.h"
#include "journal/replay.h"

// A journal taken up for a run to replay, or the one-line message of why none can be.
struct TakenUp {
  Replay replay;
  std::string refusal;  // empty: taken up
};

// Takes up the newest journal of the folder, less its last `back` answers.
TakenUp takeUpJournal(JournalFolder& folder, std::string_view program, int back);
