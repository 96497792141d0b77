#pragma once

#include <memory>
#include <string>

#include "journal/journal_folder.h"

// The folder of the journals: $XDG_STATE_HOME/gallopometer when that is an absolute path, else
// ~/.local/state/gallopometer. Empty when neither can be told.
std::string journalFolderPath(const char* stateHome, const char* home);

// The folder of the finished cards, beside the journals of `journalFolder`.
std::string finishedCardsPath(const std::string& journalFolder);

// The journals kept as files in `path`: the folder made mode 0700 with any missing parents, each
// journal a file of mode 0600 held by its run with flock, written with one write per record. A
// folder opened `onlyToRead` is read and never changed: nothing in it is made or removed.
std::unique_ptr<JournalFolder> openJournalFolder(const std::string& path, bool onlyToRead = false);
