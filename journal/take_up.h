#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journal/journals.h"
#include "journal/replay.h"

// A journal taken up for a run to replay, or the message of why none can be.
struct TakenUp {
  Replay replay;
  std::string refusal;  // empty: taken up
  // The newer journals passed over, each with why, for standard error: they are kept.
  std::vector<std::string> passedOver;
};

// Takes up the newest journal of the folder that can be taken up, less its last `back` answers.
// A journal that holds no key (nor any byte but zeros) is passed over and removed; one that
// cannot be taken up (damaged, of another version, too large) is passed over and kept. When none
// can be, the refusal names each journal passed over, or says why there is none.
TakenUp takeUpJournal(Journals& folder, std::string_view program, int back);

// The card of a journal read as it stands (--cards, --answers=N), nothing in its folder touched:
// its replay, or why it cannot be replayed.
TakenUp readCard(Journals::Taken taken, std::string_view program);
