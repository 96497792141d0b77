#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/journal_folder.h"
#include "console/journal_format.h"

class Console;

// The journal of this run's keys, and the keys of an earlier run being replayed.
struct KeyJournal {
  JournalFolder* folder = nullptr;
  bool keeping = false;  // every key taken is written
  std::string failure;   // why nothing, or nothing more, is kept
  uint64_t size = 0;     // the bytes written
  uint64_t lineStart = 0;
  uint64_t lastAnswerStart = 0;
  bool inLine = false;

  // The replay: its keys are handed out before any key of the keyboard, and the run counts as
  // replaying until the screen is first drawn after the last of them.
  std::string takenPath;
  std::vector<TakenKey> replay;
  int resultsWrittenBefore = 0;  // races whose results the run taken up wrote
  std::size_t handedOut = 0;
  std::optional<KeyUse> expectedUse;  // of the replayed key handed out last
  bool replayDone = true;
  bool refused = false;  // the replay went where the program did not
};

// Starts this run's journal in `folder`; false when it cannot be kept (see `failure`).
bool startJournal(KeyJournal& journal, JournalFolder& folder, const JournalHeader& header);
// The keys of a journal taken up, to be replayed before the keyboard's.
void startReplay(KeyJournal& journal, std::string takenPath, std::vector<TakenKey> keys);

bool replayKeysLeft(const KeyJournal& journal);
std::optional<Key> nextReplayedKey(KeyJournal& journal);
// The replay is over: this run's journal is put on the disk, then the one taken up removed.
void finishReplay(KeyJournal& journal);

// A key the program has taken: written at once, and on the disk before the next screen when it
// takes an answer or ends a key wait. A replay that went where the program did not is refused.
void noteKeyTaken(Console& console, TakenKey taken);
// A race's results are in the results file; a run taking up this journal does not write them
// again. On the disk at once.
void noteResultsWritten(Console& console);
// The run ends with a report after an answer (a printer failure): a later run comes back to
// that answer's question with its line empty.
void dropLastAnswer(Console& console);
// The normal end: the journal is removed.
void endJournal(KeyJournal& journal);

// What the user is told once the terminal is given back.
std::string keptNotice();
std::string notKeptNotice(const KeyJournal& journal);
std::string refusedReplayMessage(const KeyJournal& journal);
