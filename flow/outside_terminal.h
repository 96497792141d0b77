#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flow/card_file.h"
#include "flow/command_line.h"
#include "flow/kept_cards.h"
#include "journal/journal_folder.h"

// What the program says outside the terminal, before a run or instead of one, as any command
// would: a refusal, the journals passed over, --help, --version and the card --answers lists.

// Says `line` on standard error; returns the exit status of a refusal, 2.
int refuse(const std::string& line);

// The newer journals passed over, and why, one a line on standard error.
void sayPassedOver(const std::vector<std::string>& passedOver);

// Errors, --help and --version are answered at once: the exit status, or nothing to go on.
std::optional<int> answerAtOnce(const CommandLine& line);

// The card --resume would take up from `folder`, or else the newest finished card of
// `finished`, listed on standard output; the folders are only read. The exit status.
int listAnswers(JournalFolder& disk, const std::string& folderPath);

// What --cards, --answers=N and --discard say: the lines for standard error, then the refusal
// or the output. The exit status.
int answerOutside(const CardsText& text);

// The card of --pp's file, made before anything else: the horses left out said on standard
// error, then the listing on standard output (the exit status), or with --batch its answers
// handed on in `card` as a card file's, to be rated as --card's (nothing to return).
std::optional<int> writePastPerformanceCard(const CommandLine& line, CardFile& card);

// Now, as a journal's header names when its run started.
std::string startedNow();
