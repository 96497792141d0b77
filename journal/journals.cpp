#include "journal/journals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <tuple>

#include "journal/utc_time.h"

namespace {

using Handle = JournalFolder::Handle;

constexpr std::string_view suffix = ".journal";
// A finished card discarded, not finished, is named so: the name is the mark, given with the
// move in one step, and the journal's bytes stay as its run wrote them.
constexpr std::string_view discardedSuffix = ".discarded.journal";
// Added to a journal's name until it is given it.
constexpr std::string_view unnamed = ".new";
// The finished cards, beside the journals: the newest of them are kept for --answers.
constexpr std::string_view finishedFolder = "finished";
constexpr std::size_t finishedKept = 20;
// Far more than any day's card: a file larger than this is not read.
constexpr std::size_t largestJournal = std::size_t{16} << 20;
// The journal's room is taken ahead in steps of this many bytes (a day's card takes a few):
// a full disk then stops the keeping at a step, never inside a write.
constexpr uint64_t journalRoomStep = uint64_t{64} << 10;
// The journals are the user's alone.
constexpr uint32_t folderMode = 0700;
constexpr uint32_t journalMode = 0600;
constexpr uint32_t writableByOthers = 0022;

// Makes the folder and any missing parents.
std::string makeFolders(JournalFolder& disk, const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    FileError error = disk.makeFolder(part, folderMode);
    if (error && error.code() != EEXIST) return error.message();
    if (slash == std::string::npos) return {};
  }
}

std::string modeText(uint32_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The first part of `path` that is there but not a folder, else the empty text.
std::string notAFolderIn(JournalFolder& disk, const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    FileStatus status;
    if (!disk.status(part, status) && status.kind != FileKind::folder) {
      return part +
             (status.kind == FileKind::file ? " is a file, not a folder" : " is not a folder");
    }
    if (slash == std::string::npos) return {};
  }
}

// Journals are kept and read only where no other user can put or change one: the folder, after
// links, is the user's own and only the user can write to it. The empty text, or why not.
std::string unsafeFolder(JournalFolder& disk, const std::string& folder) {
  FileStatus status;
  if (FileError error = disk.status(folder, status)) return error.message();
  const std::string named = "the journal folder " + folder;
  if (status.kind != FileKind::folder) return folder + " is not a folder";
  if (status.owner != disk.user()) return named + " belongs to another user";
  if ((status.mode & writableByOthers) != 0) {
    return named + " can be written by other users, mode " + modeText(status.mode);
  }
  return {};
}

std::string heldNotice(int held) {
  if (held == 1) return "1 journal is kept, held by a running program";
  return std::to_string(held) + " journals are kept, all held by running programs";
}

// Not "none is kept": there are journals, of other users.
std::string othersNotice(int others) {
  if (others == 1) return "1 journal of another user is kept, passed over";
  return std::to_string(others) + " journals of other users are kept, passed over";
}

// "20261222T152607.123456789-4242.journal": the start time, then the process.
std::string journalName(JournalFolder& disk) {
  FileTime now = disk.now();
  UtcTime utc = utcTime(now.seconds);
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%09lld", utc.year, utc.month,
                utc.day, utc.hour, utc.minute, utc.second, static_cast<long long>(now.nanoseconds));
  return std::string(stamp) + "-" + std::to_string(disk.processId()) + std::string(suffix);
}

// A journal never given its name (a run stopped while it made it, or while it replayed another)
// holds no card of its own: each that no running program holds is removed.
void removeUnfinished(JournalFolder& disk, const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (disk.list(folder, entries)) return;
  bool removed = false;
  for (const FolderEntry& entry : entries) {
    std::string_view name = entry.name;
    if (!name.ends_with(unnamed) ||
        !name.substr(0, name.size() - unnamed.size()).ends_with(suffix)) {
      continue;
    }
    std::string path = folder + "/" + entry.name;
    Handle file = -1;
    if (disk.open(path, file)) continue;
    FileStatus status;
    if (!disk.tryHold(file) && !disk.status(file, status) && status.kind == FileKind::file &&
        status.owner == disk.user()) {
      removed = !disk.unlink(path) || removed;
    }
    disk.close(file);
  }
  if (removed) disk.syncFolder(folder);
}

struct Candidate {
  std::string path;
  FileTime modified;
};

// The journals of the folder, the one written to last first; `others` counts those of other
// users, passed over.
std::vector<Candidate> candidates(JournalFolder& disk, const std::string& folder, int& others) {
  std::vector<Candidate> found;
  others = 0;
  std::vector<FolderEntry> entries;
  if (disk.list(folder, entries)) return found;
  for (const FolderEntry& entry : entries) {
    if (!entry.name.ends_with(suffix) || entry.status.kind != FileKind::file) continue;
    if (entry.status.owner == disk.user()) {
      found.push_back({folder + "/" + entry.name, entry.status.modified});
    } else {
      ++others;
    }
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.modified, a.path) > std::tie(b.modified, b.path);
  });
  return found;
}

// Once held: still the file of that name (not removed by its last holder), and the user's own.
bool stillTheUsersJournal(JournalFolder& disk, Handle file, const std::string& path) {
  FileStatus held;
  FileStatus named;
  return !disk.status(file, held) && !disk.status(path, named) && held.inode == named.inode &&
         held.device == named.device && held.owner == disk.user();
}

// The whole journal held open as `file`, or why it cannot be read: one larger than any day's
// card is not read at all.
std::string readWhole(JournalFolder& disk, Handle file, std::string& bytes) {
  constexpr std::string_view tooLarge = "too large for a journal";
  FileStatus status;
  if (FileError error = disk.status(file, status)) return error.reason();
  FileError error = status.size > largestJournal ? FileError::because({}, tooLarge)
                                                 : disk.read(file, bytes, largestJournal, tooLarge);
  if (error) bytes.clear();
  return error.reason();
}

// Only the newest `kept` finished cards stay; the folder is the user's own, as the journals'.
void keepNewestFinished(JournalFolder& disk, const std::string& finished, std::size_t kept) {
  int others = 0;
  std::vector<Candidate> cards = candidates(disk, finished, others);
  if (cards.size() <= kept) return;
  for (std::size_t i = kept; i < cards.size(); ++i) disk.unlink(cards[i].path);
  disk.syncFolder(finished);
}

// Room is made among the finished cards for one more, so that the move of a card into them never
// leaves more than are kept.
bool roomForAFinishedCard(JournalFolder& disk, const std::string& folder) {
  std::string finished = finishedCardsPath(folder);
  FileError making = disk.makeFolder(finished, folderMode);
  if (making && making.code() != EEXIST) return false;
  if (!unsafeFolder(disk, finished).empty()) return false;
  keepNewestFinished(disk, finished, finishedKept - 1);
  return true;
}

// The cards of `folder` in `state`, read whole into `cards`.
void readCards(JournalFolder& disk, const std::string& folder, Journals::CardState state,
               std::vector<Journals::KeptCard>& cards) {
  int others = 0;
  for (const Candidate& candidate : candidates(disk, folder, others)) {
    Journals::KeptCard card{{candidate.path, candidate.path.substr(folder.size() + 1), {}, {}},
                            state,
                            candidate.modified};
    if (state == Journals::CardState::finished && discardedCard(card.card.name)) {
      card.state = Journals::CardState::discarded;
    }
    Handle file = -1;
    if (FileError error = disk.open(candidate.path, file)) {
      card.card.error = error.reason();
    } else {
      card.card.error = readWhole(disk, file, card.card.bytes);
      disk.close(file);
    }
    cards.push_back(std::move(card));
  }
}

}  // namespace

bool discardedCard(std::string_view name) { return name.ends_with(discardedSuffix); }

std::string journalFolderPath(const char* stateHome, const char* home) {
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/gallopometer";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/gallopometer";
  return {};
}

std::string finishedCardsPath(const std::string& journalFolder) {
  return journalFolder + "/" + std::string(finishedFolder);
}

Journals::~Journals() {
  if (own_ >= 0) disk_.close(own_);
  if (taken_ >= 0) disk_.close(taken_);
}

FileError Journals::syncFolder() { return disk_.syncFolder(folder_); }

void Journals::removeFile(const std::string& path, Handle& file) {
  if (file < 0) return;
  disk_.unlink(path);
  disk_.close(file);
  file = -1;
}

// Room for `more` bytes after what the journal holds, taken ahead on the disk; a file system
// that takes no room ahead is written to as it is.
std::string Journals::makeRoom(uint64_t more) {
  while (roomTaken_ && ownSize_ + more > room_) {
    FileError error = disk_.takeRoom(own_, room_, journalRoomStep);
    if (error && (error.code() == EOPNOTSUPP || error.code() == ENOSYS)) roomTaken_ = false;
    if (error && roomTaken_) return error.reason();
    room_ += journalRoomStep;
  }
  return {};
}

// Written under a name no resume looks at, held: a journal is never seen before its header is
// whole and its run holds it.
std::string Journals::makeReady() {
  if (own_ >= 0) return {};
  if (folder_.empty()) return "neither XDG_STATE_HOME nor HOME names a folder";
  if (std::string why = makeFolders(disk_, folder_); !why.empty()) return why;
  if (std::string why = unsafeFolder(disk_, folder_); !why.empty()) return why;
  std::string path = folder_ + "/" + journalName(disk_);
  std::string unfinished = path + std::string(unnamed);
  Handle file = -1;
  if (FileError error = disk_.createHeld(unfinished, journalMode, file)) return error.message();
  ownPath_ = unfinished;
  finalPath_ = path;
  own_ = file;
  ownSize_ = 0;
  room_ = 0;
  std::string why = makeRoom(1);
  if (!why.empty()) removeFile(ownPath_, own_);
  return why;
}

// Then given its name, unless `provisional`.
std::string Journals::create(std::string_view header, bool provisional) {
  if (std::string why = makeReady(); !why.empty()) return why;
  std::string why = append(header);
  if (why.empty() && provisional) return {};
  if (why.empty()) why = settle();
  if (!why.empty()) removeFile(ownPath_, own_);
  return why;
}

// A link never replaces a journal already of that name, as a rename would.
std::string Journals::settle() {
  if (finalPath_.empty()) return {};
  if (FileError error = disk_.link(ownPath_, finalPath_)) return error.message();
  disk_.unlink(ownPath_);
  ownPath_ = finalPath_;
  finalPath_.clear();
  FileError error = syncFolder();
  nameSynced_ = !error;
  return error.message();
}

std::string Journals::append(std::string_view bytes) {
  if (std::string why = makeRoom(bytes.size()); !why.empty()) return why;
  FileError error = disk_.append(own_, bytes);
  if (!error) ownSize_ += bytes.size();
  return error.reason();
}

// The first sync puts the journal's name on the disk too; until the first key is taken there is
// nothing of the card to lose, so the start does not wait for the disk.
std::string Journals::sync() {
  if (FileError error = disk_.sync(own_)) return error.reason();
  if (nameSynced_) return {};
  FileError error = syncFolder();
  nameSynced_ = !error;
  return error.message();
}

std::string Journals::cutTo(uint64_t size) {
  if (FileError error = disk_.cut(own_, size)) return error.reason();
  ownSize_ = size;
  return {};
}

void Journals::removeOwn() {
  removeFile(ownPath_, own_);
  syncFolder();
}

// The journal is moved by a rename, so that it is in the one folder or the other, whole; both
// folders are synced, the finished cards' first. Room is made among the finished cards before
// the move, so that a run stopped anywhere in its end leaves no more of them than are kept (two
// runs ending at once may leave one more, gone at the next end). A journal that cannot be moved
// (a full disk, a finished folder that cannot be made or is not the user's own) is removed.
void Journals::finishOwn() {
  if (own_ < 0) return;
  std::string finished = finishedCardsPath(folder_);
  std::string name = ownPath_.substr(folder_.size() + 1);
  bool movable = finalPath_.empty() && roomForAFinishedCard(disk_, folder_);
  if (!movable || disk_.rename(ownPath_, finished + "/" + name)) return removeOwn();
  disk_.close(own_);
  own_ = -1;
  disk_.syncFolder(finished);
  syncFolder();
  keepNewestFinished(disk_, finished, finishedKept);
}

Journals::Taken Journals::takeNewest() {
  FileStatus status;
  // Journals are kept all the same: the user is told where none was found.
  const std::string noneIn = folder_.empty() ? std::string() : "no journal is in " + folder_;
  if (disk_.status(folder_, status)) {
    std::string why = notAFolderIn(disk_, folder_);
    return {{}, {}, {}, why.empty() ? noneIn : why};
  }
  if (std::string why = unsafeFolder(disk_, folder_); !why.empty()) return {{}, {}, {}, why};
  removeUnfinished(disk_, folder_);
  int held = 0;
  int others = 0;
  for (const Candidate& candidate : candidates(disk_, folder_, others)) {
    if (std::ranges::find(passed_, candidate.path) != passed_.end()) continue;
    Handle file = -1;
    if (disk_.open(candidate.path, file)) continue;
    bool free = !disk_.tryHold(file);
    held += free ? 0 : 1;
    if (!free || !stillTheUsersJournal(disk_, file, candidate.path)) {
      disk_.close(file);
      continue;
    }
    Taken taken{candidate.path, candidate.path.substr(folder_.size() + 1), {}, {}};
    taken.error = readWhole(disk_, file, taken.bytes);
    takenPath_ = candidate.path;
    taken_ = file;
    return taken;
  }
  if (held > 0) return {{}, {}, {}, heldNotice(held)};
  return {{}, {}, {}, others > 0 ? othersNotice(others) : noneIn};
}

void Journals::removeTaken() {
  removeFile(takenPath_, taken_);
  syncFolder();
}

void Journals::removeContinued(std::string_view name) {
  // The name comes from a journal's header: only a journal's file name in this folder is taken.
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos ||
      !name.ends_with(suffix)) {
    return;
  }
  std::string path = folder_ + "/" + std::string(name);
  Handle file = -1;
  if (disk_.open(path, file)) return;
  if (!disk_.tryHold(file) && stillTheUsersJournal(disk_, file, path)) {
    disk_.unlink(path);
    syncFolder();
  }
  disk_.close(file);
}

void Journals::passOver(bool remove) {
  passed_.push_back(takenPath_);
  if (remove) {
    removeFile(takenPath_, taken_);
    syncFolder();
    return;
  }
  if (taken_ >= 0) disk_.close(taken_);
  taken_ = -1;
}

std::string Journals::discardTaken(std::string& movedTo) {
  if (taken_ < 0) return "no card is taken up";
  std::string finished = finishedCardsPath(folder_);
  std::string name = takenPath_.substr(folder_.size() + 1);
  name = name.substr(0, name.size() - suffix.size()) + std::string(discardedSuffix);
  if (!roomForAFinishedCard(disk_, folder_)) {
    std::string why = unsafeFolder(disk_, finished);
    return why.empty() ? finished + " cannot be made" : why;
  }
  if (FileError error = disk_.rename(takenPath_, finished + "/" + name)) return error.message();
  disk_.close(taken_);
  taken_ = -1;
  movedTo = finished + "/" + name;
  disk_.syncFolder(finished);
  syncFolder();
  keepNewestFinished(disk_, finished, finishedKept);
  return {};
}

std::string Journals::keptCards(std::vector<KeptCard>& cards) {
  cards.clear();
  FileStatus status;
  if (disk_.status(folder_, status)) return {};
  if (std::string why = unsafeFolder(disk_, folder_); !why.empty()) return why;
  readCards(disk_, folder_, CardState::unfinished, cards);
  std::string finished = finishedCardsPath(folder_);
  if (!disk_.status(finished, status) && unsafeFolder(disk_, finished).empty()) {
    readCards(disk_, finished, CardState::finished, cards);
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](const KeptCard& a, const KeptCard& b) { return a.written > b.written; });
  return {};
}
