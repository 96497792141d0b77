#pragma once

#include <string>
#include <string_view>

#include "console/journal_folder.h"
#include "console/key_journal.h"

// Takes up the newest journal of the folder for `journal` to replay, less its last `back`
// answers. Returns the empty text, or the one-line message of why nothing can be taken up.
std::string takeUpJournal(KeyJournal& journal, JournalFolder& folder, std::string_view program,
                          int back);
