#include "journal/posix/posix_journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <tuple>
#include <vector>

#include "journal/utc_time.h"

namespace {

constexpr std::string_view suffix = ".journal";
constexpr std::string_view unfinishedSuffix = ".new";
// The finished cards, beside the journals: the newest of them are kept for --answers.
constexpr std::string_view finishedFolder = "finished";
constexpr std::size_t finishedKept = 20;
// Far more than any day's card: a file larger than this is not read.
constexpr off_t largestJournal = off_t{16} << 20;
// The journal's room is taken ahead in steps of this many bytes (a day's card takes a few):
// a full disk then stops the keeping at a step, never inside a write.
constexpr off_t journalRoomStep = off_t{64} << 10;

std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Makes the folder and any missing parents, mode 0700.
std::string makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return failed(part);
    if (slash == std::string::npos) return {};
  }
}

std::string modeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The first part of `path` that is there but not a folder, else the empty text.
std::string notAFolderIn(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    struct stat status {};
    if (stat(part.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
      return part + (S_ISREG(status.st_mode) ? " is a file, not a folder" : " is not a folder");
    }
    if (slash == std::string::npos) return {};
  }
}

// Journals are kept and read only where no other user can put or change one: the folder, after
// links, is the user's own and only the user can write to it. The empty text, or why not.
std::string unsafeFolder(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return failed(folder);
  const std::string named = "the journal folder " + folder;
  if (!S_ISDIR(status.st_mode)) return folder + " is not a folder";
  if (status.st_uid != geteuid()) return named + " belongs to another user";
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return named + " can be written by other users, mode " + modeText(status.st_mode);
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

std::string writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? std::strerror(errno) : "nothing written";
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::string readAll(int fd, std::string& bytes) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::strerror(errno);
  if (status.st_size > largestJournal) return "too large for a journal";
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return {};
}

// "20261222T152607.123456789-4242.journal": the start time, then the process.
std::string journalName() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  UtcTime utc = utcTime(now.tv_sec);
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%09ld", utc.year, utc.month,
                utc.day, utc.hour, utc.minute, utc.second, now.tv_nsec);
  return std::string(stamp) + "-" + std::to_string(getpid()) + std::string(suffix);
}

struct Candidate {
  std::string path;
  timespec modified;
};

// Puts the folder's names on the disk: a journal given its name, moved or removed.
std::string syncFolderAt(const std::string& folder) {
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return failed(folder);
  std::string why = fsync(dir) == 0 ? "" : failed(folder);
  close(dir);
  return why;
}

// A journal never given its name (a run stopped while it made it, or while it replayed another)
// holds no card of its own: each that no running program holds is removed.
void removeUnfinished(const std::string& folder) {
  bool removed = false;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!name.ends_with(std::string(suffix) + std::string(unfinishedSuffix))) continue;
    std::string path = folder + "/" + std::string(name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat status {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid()) {
      removed = unlink(path.c_str()) == 0 || removed;
    }
    close(fd);
  }
  closedir(dir);
  if (removed) syncFolderAt(folder);
}

// The journals of the folder, the one written to last first; `others` counts those of other
// users, passed over.
std::vector<Candidate> candidates(const std::string& folder, int& others) {
  std::vector<Candidate> found;
  others = 0;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return found;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!name.ends_with(suffix)) continue;
    std::string path = folder + "/" + std::string(name);
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (status.st_uid == geteuid()) {
      found.push_back({path, status.st_mtim});
    } else {
      ++others;
    }
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.modified.tv_sec, a.modified.tv_nsec, a.path) >
           std::tie(b.modified.tv_sec, b.modified.tv_nsec, b.path);
  });
  return found;
}

// Once held: still the file of that name (not removed by its last holder), and the user's own.
bool stillTheUsersJournal(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
         held.st_dev == named.st_dev && held.st_uid == geteuid();
}

class PosixJournalFolder final : public JournalFolder {
 public:
  PosixJournalFolder(std::string folder, bool onlyToRead)
      : folder(std::move(folder)), onlyToRead(onlyToRead) {}
  ~PosixJournalFolder() override {
    if (ownFd >= 0) close(ownFd);
    if (takenFd >= 0) close(takenFd);
  }

  std::string makeReady() override;
  std::string create(std::string_view header, bool provisional) override;
  std::string settle() override;
  std::string append(std::string_view bytes) override {
    if (std::string why = makeRoom(static_cast<off_t>(bytes.size())); !why.empty()) return why;
    std::string why = writeAll(ownFd, bytes);
    if (why.empty()) ownSize += static_cast<off_t>(bytes.size());
    return why;
  }
  std::string sync() override;
  std::string cutTo(uint64_t size) override {
    if (ftruncate(ownFd, static_cast<off_t>(size)) != 0) return std::strerror(errno);
    ownSize = static_cast<off_t>(size);
    return {};
  }
  void removeOwn() override {
    remove(ownPath, ownFd);
    syncFolder();
  }
  void finishOwn() override;
  Taken takeNewest() override;
  void removeTaken() override {
    remove(takenPath, takenFd);
    syncFolder();
  }
  void removeContinued(std::string_view name) override;
  void passOver(bool removeIt) override {
    passed.push_back(takenPath);
    if (removeIt) {
      remove(takenPath, takenFd);
      if (!onlyToRead) syncFolder();
      return;
    }
    if (takenFd >= 0) close(takenFd);
    takenFd = -1;
  }

 private:
  // Room for `more` bytes after what the journal holds, taken ahead on the disk; a file system
  // that takes no room ahead is written to as it is.
  std::string makeRoom(off_t more) {
    while (roomTaken && ownSize + more > room) {
      int taken = fallocate(ownFd, FALLOC_FL_KEEP_SIZE, room, journalRoomStep);
      if (taken != 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) roomTaken = false;
      if (taken != 0 && roomTaken) return std::strerror(errno);
      room += journalRoomStep;
    }
    return {};
  }

  void remove(std::string& path, int& fd) const {
    if (fd < 0) return;
    if (!onlyToRead) unlink(path.c_str());
    close(fd);
    fd = -1;
  }

  std::string syncFolder() const { return syncFolderAt(folder); }

  std::string folder;
  bool onlyToRead;
  std::string ownPath;
  std::string finalPath;  // of a provisional journal, until it is settled
  int ownFd = -1;
  off_t ownSize = 0;      // the bytes written to it
  off_t room = 0;         // the bytes of room taken on the disk
  bool roomTaken = true;  // whether the file system takes room ahead
  bool nameSynced = false;
  std::string takenPath;
  int takenFd = -1;
  std::vector<std::string> passed;  // looked at no more
};

// Written under a name no resume looks at, held: a journal is never seen before its header is
// whole and its run holds it.
std::string PosixJournalFolder::makeReady() {
  if (ownFd >= 0) return {};
  if (onlyToRead) return "the folder is only read";
  if (folder.empty()) return "neither XDG_STATE_HOME nor HOME names a folder";
  if (std::string why = makeFolders(folder); !why.empty()) return why;
  if (std::string why = unsafeFolder(folder); !why.empty()) return why;
  std::string path = folder + "/" + journalName();
  std::string unfinished = path + std::string(unfinishedSuffix);
  int fd = open(unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                0600);
  if (fd < 0) return failed(unfinished);
  ownPath = unfinished;
  finalPath = path;
  ownFd = fd;
  ownSize = 0;
  room = 0;
  std::string why = flock(fd, LOCK_EX | LOCK_NB) == 0 ? makeRoom(1) : failed(unfinished);
  if (!why.empty()) {
    unlink(unfinished.c_str());
    close(fd);
    ownFd = -1;
  }
  return why;
}

// Then given its name, unless `provisional`.
std::string PosixJournalFolder::create(std::string_view header, bool provisional) {
  if (std::string why = makeReady(); !why.empty()) return why;
  std::string why = append(header);
  if (why.empty() && provisional) return {};
  if (why.empty()) why = settle();
  if (!why.empty()) {
    unlink(ownPath.c_str());
    close(ownFd);
    ownFd = -1;
  }
  return why;
}

// A link never replaces a journal already of that name, as a rename would.
std::string PosixJournalFolder::settle() {
  if (finalPath.empty()) return {};
  if (link(ownPath.c_str(), finalPath.c_str()) != 0) return failed(finalPath);
  unlink(ownPath.c_str());
  ownPath = finalPath;
  finalPath.clear();
  std::string why = syncFolder();
  nameSynced = why.empty();
  return why;
}

// Only the newest finished cards are kept; the folder is the user's own, as the journals'.
void keepNewestFinished(const std::string& finished) {
  int others = 0;
  std::vector<Candidate> cards = candidates(finished, others);
  if (cards.size() <= finishedKept) return;
  for (std::size_t i = finishedKept; i < cards.size(); ++i) unlink(cards[i].path.c_str());
  syncFolderAt(finished);
}

// The journal is moved by a rename, so that it is in the one folder or the other, whole; both
// folders are synced, the finished cards' first. A journal that cannot be moved (a full disk, a
// finished folder that cannot be made or is not the user's own) is removed.
void PosixJournalFolder::finishOwn() {
  if (ownFd < 0) return;
  std::string finished = finishedCardsPath(folder);
  std::string name = ownPath.substr(folder.size() + 1);
  bool made = mkdir(finished.c_str(), 0700) == 0 || errno == EEXIST;
  bool moved = made && finalPath.empty() && unsafeFolder(finished).empty() &&
               rename(ownPath.c_str(), (finished + "/" + name).c_str()) == 0;
  if (!moved) return removeOwn();
  close(ownFd);
  ownFd = -1;
  syncFolderAt(finished);
  syncFolder();
  keepNewestFinished(finished);
}

void PosixJournalFolder::removeContinued(std::string_view name) {
  if (onlyToRead) return;
  // The name comes from a journal's header: only a journal's file name in this folder is taken.
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos ||
      !name.ends_with(suffix)) {
    return;
  }
  std::string path = folder + "/" + std::string(name);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && stillTheUsersJournal(fd, path)) {
    unlink(path.c_str());
    syncFolder();
  }
  close(fd);
}

// The first sync puts the journal's name on the disk too; until the first key is taken there is
// nothing of the card to lose, so the start does not wait for the disk.
std::string PosixJournalFolder::sync() {
  if (fdatasync(ownFd) != 0) return std::strerror(errno);
  if (nameSynced) return {};
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return failed(folder);
  nameSynced = fsync(dir) == 0;
  close(dir);
  return {};
}

JournalFolder::Taken PosixJournalFolder::takeNewest() {
  struct stat status {};
  // Journals are kept all the same: the user is told where none was found.
  const std::string noneIn = folder.empty() ? std::string() : "no journal is in " + folder;
  if (stat(folder.c_str(), &status) != 0) {
    std::string why = notAFolderIn(folder);
    return {{}, {}, {}, why.empty() ? noneIn : why};
  }
  if (std::string why = unsafeFolder(folder); !why.empty()) return {{}, {}, {}, why};
  if (!onlyToRead) removeUnfinished(folder);
  int held = 0;
  int others = 0;
  for (const Candidate& candidate : candidates(folder, others)) {
    if (std::ranges::find(passed, candidate.path) != passed.end()) continue;
    int fd = open(candidate.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    held += free ? 0 : 1;
    if (!free || !stillTheUsersJournal(fd, candidate.path)) {
      close(fd);
      continue;
    }
    Taken taken{candidate.path, candidate.path.substr(folder.size() + 1), {}, {}};
    taken.error = readAll(fd, taken.bytes);
    takenPath = candidate.path;
    takenFd = fd;
    return taken;
  }
  if (held > 0) return {{}, {}, {}, heldNotice(held)};
  return {{}, {}, {}, others > 0 ? othersNotice(others) : noneIn};
}

}  // namespace

std::string journalFolderPath(const char* stateHome, const char* home) {
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/gallopometer";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/gallopometer";
  return {};
}

std::string finishedCardsPath(const std::string& journalFolder) {
  return journalFolder + "/" + std::string(finishedFolder);
}

std::unique_ptr<JournalFolder> openJournalFolder(const std::string& path, bool onlyToRead) {
  return std::make_unique<PosixJournalFolder>(path, onlyToRead);
}
