#pragma once

#include <memory>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journals.h"

// The journal folder's primitives on the system's disk, each a system call or two: a journal
// held with flock, appended to with one write per record, its room taken with fallocate, synced
// with fdatasync, and its folder with fsync. Nothing is decided here.
JournalFolder& posixJournalFolder();

// The journals of `path` (journalFolderPath) on the system's disk, for a run.
std::unique_ptr<Journals> openJournalFolder(const std::string& path);
