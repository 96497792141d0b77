#pragma once

#include <string>
#include <vector>

#include "journal/journal_folder.h"

// The cards kept in the journal folder `folderPath` of `disk` and its finished cards, as the
// user sees and handles them outside a run: --cards, --answers=N and --discard.

// What one of these says: its text for standard output, lines for standard error (the journals
// passed over, which card), or the refusal alone.
struct CardsText {
  std::string output;
  std::vector<std::string> said;
  std::string refusal;
};

// The cards kept, one a line under a line of the columns' names, the one written to last first,
// numbered from 1, its fields parted by TABs: number, started, last written (UTC), unfinished,
// finished or discarded, the races and the answers it holds, its journal. The folders are only
// read.
CardsText cardsKept(JournalFolder& disk, const std::string& folderPath);

// The answers of the `number`th card cardsKept lists, as --answers lists them; a card that
// holds no answer is refused.
CardsText answersOfCard(JournalFolder& disk, const std::string& folderPath, int number);

// The card --resume would take up goes among the finished cards, marked discarded, counted among
// the 20 kept; said on standard error.
CardsText discardCard(JournalFolder& disk, const std::string& folderPath);
