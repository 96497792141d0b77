#include "results/posix/posix_append_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/posix_files.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Far longer than any header line of ours: a first line as long is not one.
constexpr std::size_t longestFirstLine = 4096;

// What a file begun looks like to rows that follow.
struct Shape {
  std::string lineEndFirst;      // ends a last line the file has without one
  std::string lineEnd = "\r\n";  // the file's own
};

// The error of a call on FILE itself, without its path: the caller names the file.
FileError onTheFile(const FileError& error) {
  return error ? FileError::fromErrno("", error.code()) : error;
}

FileError notOurs() {
  return FileError::because("", "its first line is not the header of this program's rows");
}

std::string_view kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a file";
}

std::string withoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

// A header line as its fields read once unquoted: a spreadsheet's save may quote them all.
std::string unquoted(std::string_view line) {
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '"') {
      text += line[i];
    } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
      text += line[++i];
    } else {
      quoted = !quoted;
    }
  }
  return text;
}

// What a file already begun needs before rows of ours follow: no error when it is ours, else
// why not. Sets the line end its last line lacks and the line end its lines have.
FileError checkBegun(int fd, off_t size, std::string_view header, Shape& shape) {
  std::string start;
  if (FileError error = readAt(fd, 0, longestFirstLine, start)) return error;
  std::string_view first = start;
  if (first.starts_with(byteOrderMark)) first.remove_prefix(byteOrderMark.size());
  if (first.empty() && static_cast<std::size_t>(size) == start.size()) return {};
  std::size_t end = first.find('\n');
  if (end == std::string_view::npos && static_cast<std::size_t>(size) > start.size()) {
    return notOurs();
  }
  if (unquoted(withoutLineEnd(first.substr(0, end))) != withoutLineEnd(header)) return notOurs();
  // Rows follow the file's own line ends: bare line feeds where its header has them.
  if (end != std::string_view::npos && (end == 0 || first[end - 1] != '\r')) shape.lineEnd = "\n";
  std::string last;
  if (FileError error = readAt(fd, static_cast<uint64_t>(size) - 1, 1, last)) return error;
  if (last == "\r") shape.lineEndFirst = "\n";
  if (last != "\n" && last != "\r") shape.lineEndFirst = shape.lineEnd;
  return {};
}

// Opened without waiting (a FIFO would wait for a reader), for reading too where it may be, to
// look at what the file already holds; `created` tells whether this open made it. The error's
// context is the path.
FileError openForAppending(const std::string& path, int& fd, bool& created) {
  constexpr int flags = O_APPEND | O_NONBLOCK;
  FileError error = openFile(path, flags | O_RDWR | O_CREAT | O_EXCL, fd);
  created = !error;
  if (error.code() == EEXIST) error = openFile(path, flags | O_RDWR, fd);
  // A symbolic link to no file yet is a new path: the file is made where it points.
  if (error.code() == ENOENT) {
    error = openFile(path, flags | O_RDWR | O_CREAT, fd);
    created = !error;
  }
  if (error.code() == EACCES) error = openFile(path, flags | O_WRONLY, fd);
  return error;
}

// Where `path` leads: the file a symbolic link points to, or the path itself where it leads to
// nothing.
std::string targetOf(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

// A new file's name is put on the disk with the folder it was made in, so that rows marked
// written later cannot lose the file they went to.
FileError syncNameOf(const std::string& path) { return syncFolder(folderOf(targetOf(path))); }

// The new file FILE is written anew through is made beside its target as ".NAME.new-" and the
// six letters or digits mkostemp puts in place of the X's.
constexpr std::string_view freshEnd = "XXXXXX";

std::string freshPrefix(const std::string& target) {
  std::size_t slash = target.rfind('/');
  return target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".new-";
}

bool isFreshName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + freshEnd.size()) return false;
  return std::ranges::all_of(name.substr(prefix.size()),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes the file at `path` if it is a new file of ours that no program holds: a regular file of
// this user (never a symbolic link, a folder or a file of another user) that no program has
// locked (a run holds the lock of the new file it writes). Whether it was removed.
bool removeIfLeftover(const std::string& path) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid()) {
    return false;
  }
  int fd = -1;
  // Made with FILE's mode: one this user may only write to is opened so.
  FileError error = openFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, fd);
  if (error.code() == EACCES) error = openFile(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK, fd);
  if (error) return false;
  struct stat held {};
  bool removed = fstat(fd, &held) == 0 && held.st_ino == named.st_ino &&
                 held.st_dev == named.st_dev && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                 unlink(path.c_str()) == 0;
  close(fd);
  return removed;
}

// What a stop between the making of a new file beside FILE and its rename left there: each new
// file of ours for FILE is removed, and the folder synced after, as the journal's sweep does. Only
// ever called under FILE's lock, which every run writing FILE anew holds from the new file's
// making to the folder's sync after its rename: no new file of FILE's is being written now, by
// this program or another. A removal that fails leaves the file for the next write; the rows go
// to FILE all the same.
void removeLeftovers(const std::string& path) {
  const std::string prefix = freshPrefix(targetOf(path));
  const std::string folder = folderOf(prefix);
  const std::string beside = prefix.substr(0, prefix.rfind('/') + 1);
  std::string_view namePrefix = std::string_view(prefix).substr(beside.size());
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  bool removed = false;
  while (const dirent* entry = readdir(dir)) {
    if (isFreshName(entry->d_name, namePrefix)) {
      removed = removeIfLeftover(beside + entry->d_name) || removed;
    }
  }
  closedir(dir);
  if (removed) [[maybe_unused]]
    FileError synced = syncFolder(folder);
}

// Whether the file locked at `fd` is still the one under `path`: another saved under the name
// while the lock was awaited is not locked. `status` is the locked file's.
bool stillNamed(const std::string& path, int fd, struct stat& status) {
  struct stat named {};
  return stat(path.c_str(), &named) == 0 && fstat(fd, &status) == 0 &&
         named.st_ino == status.st_ino && named.st_dev == status.st_dev;
}

// FILE as it stands under its path, opened for one step and locked for it: a spreadsheet may
// have saved another file under the name since the last step.
struct HeldFile {
  HeldFile() = default;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (fd >= 0) close(fd);
  }
  int fd = -1;
  struct stat status {};
  Shape shape;
};

// Why FILE cannot be written to now, if it cannot: it is checked as at the start.
FileError hold(const std::string& path, std::string_view header, HeldFile& held) {
  for (int tries = 0; tries < 8; ++tries) {
    bool created = false;
    if (FileError error = openForAppending(path, held.fd, created)) return onTheFile(error);
    if (FileError error = created ? syncNameOf(path) : FileError()) return onTheFile(error);
    if (fstat(held.fd, &held.status) != 0) return FileError::fromErrno("", errno);
    if (!S_ISREG(held.status.st_mode)) {
      return FileError::because(
          "", "it is " + std::string(kindOf(held.status.st_mode)) + ", not a regular file");
    }
    // Another program's lock is not waited for here: the caller waits, and tries again.
    if (flock(held.fd, LOCK_EX | LOCK_NB) != 0) return FileError::fromErrno("", errno);
    // Replaced since it was opened: the file under the name now is the one to write.
    if (stillNamed(path, held.fd, held.status)) {
      removeLeftovers(path);
      if (held.status.st_size == 0) return {};
      if ((fcntl(held.fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
        return FileError::because("", "it cannot be read to look at its first line");
      }
      return checkBegun(held.fd, held.status.st_size, header, held.shape);
    }
    close(held.fd);
    held.fd = -1;
  }
  return FileError::because("", "it is replaced again and again");
}

std::string inLineEnds(std::string_view rows, std::string_view lineEnd) {
  std::string text(rows);
  if (lineEnd == "\n") std::erase(text, '\r');
  return text;
}

// Which file a file is, whatever its names, and when it last changed: a file made again under
// the name may take the number of one removed.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  time_t changed = 0;
  long changedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// The results file on the disk, opened by its path for each step; `made` is the file the check
// at the start made, if it made one.
class PosixResultsFile final : public AppendFile {
 public:
  PosixResultsFile(std::string path, std::string header, std::optional<FileIdentity> made)
      : path_(std::move(path)), header_(std::move(header)), made_(made) {}

  FileError isEmpty(bool& empty) override;
  FileError size(uint64_t& bytes) override;
  FileError readFrom(uint64_t offset, std::size_t most, std::string& bytes) override;
  FileError append(std::string_view bytes) override;
  FileError cutBack(uint64_t size) override;
  bool canWriteAnew() override {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0 && status.st_nlink == 1;
  }
  Rewrite replace(uint64_t start, std::string_view before, std::string_view rows) override;
  FileError removeIfUnused() override;

 private:
  std::string path_;
  std::string header_;
  std::optional<FileIdentity> made_;
};

// A missing file is no error, as ninja's Stat has it: it holds nothing.
FileError PosixResultsFile::size(uint64_t& bytes) {
  struct stat status {};
  FileError error = statFile(path_, status);
  bytes = error ? 0 : static_cast<uint64_t>(status.st_size);
  return error.missing() ? FileError() : onTheFile(error);
}

FileError PosixResultsFile::readFrom(uint64_t offset, std::size_t most, std::string& bytes) {
  bytes.clear();
  int fd = -1;
  if (FileError error = openFile(path_, O_RDONLY | O_NONBLOCK, fd)) {
    return error.missing() ? FileError() : onTheFile(error);
  }
  FileError error = readAt(fd, offset, most, bytes);
  close(fd);
  return error;
}

// A file of no bytes is empty without a read: one that may only be written to is so too.
FileError PosixResultsFile::isEmpty(bool& empty) {
  uint64_t bytes = 0;
  std::string start;
  FileError error = size(bytes);
  if (!error && bytes > 0) error = readFrom(0, byteOrderMark.size() + 1, start);
  empty = !error && (start.empty() || start == byteOrderMark);
  return error;
}

// The rows go out in one write where the system takes them whole; a write cut short (a full
// disk) is taken back, so the rows already there end whole.
FileError PosixResultsFile::append(std::string_view bytes) {
  HeldFile held;
  if (FileError error = hold(path_, header_, held)) return error;
  std::string whole = held.shape.lineEndFirst + inLineEnds(bytes, held.shape.lineEnd);
  FileError error = writeAll(held.fd, whole);
  if (!error) error = syncData(held.fd);
  if (!error) return error;
  [[maybe_unused]] int cut = ftruncate(held.fd, held.status.st_size);
  // The file made, our write to it taken back, is still as made.
  if (made_ && identityOf(held.status) == *made_ && fstat(held.fd, &held.status) == 0) {
    made_ = identityOf(held.status);
  }
  return error;
}

FileError PosixResultsFile::cutBack(uint64_t size) {
  HeldFile held;
  if (FileError error = hold(path_, header_, held)) return error;
  if (static_cast<uint64_t>(held.status.st_size) <= size) return {};
  if (ftruncate(held.fd, static_cast<off_t>(size)) != 0) return FileError::fromErrno("", errno);
  return syncData(held.fd);
}

// The new file beside FILE's target (a symbolic link stays one), with FILE's mode and owner,
// synced, renamed over it, and the folder synced: a stop at any moment leaves the one or the
// other, whole, and at most the new file beside it, removed by the next write or start. Where no
// file can be made beside it (a folder the user may not write to), `noRoom` says why and FILE is
// left as it is; a folder whose sync fails after the rename leaves the rows written, `unconfirmed`.
void writeAnew(const std::string& path, const struct stat& status, std::string_view bytes,
               Rewrite& rewrite) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) {
    rewrite.error = FileError::fromErrno("", errno);
    return;
  }
  std::string target = resolved.get();
  std::string fresh = freshPrefix(target) + std::string(freshEnd);
  int fd = mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) {
    rewrite.noRoom = FileError::fromErrno("", errno);
    return;
  }
  // Held while it is written, as FILE is: a sweep of the leftovers passes over it.
  [[maybe_unused]] int locked = flock(fd, LOCK_EX | LOCK_NB);
  [[maybe_unused]] int owned = fchown(fd, status.st_uid, status.st_gid);
  FileError error;
  if (fchmod(fd, status.st_mode & 07777) != 0) error = FileError::fromErrno("", errno);
  if (!error) error = writeAll(fd, bytes);
  if (!error) error = syncFile(fd);
  if (!error && rename(fresh.c_str(), target.c_str()) != 0) error = FileError::fromErrno("", errno);
  if (error) unlink(fresh.c_str());
  rewrite.error = error;
  rewrite.replaced = !error;
  if (!error) rewrite.unconfirmed = onTheFile(syncFolder(folderOf(target)));
  // Renamed, it is FILE: a run that opens it now waits for its lock until its name is synced.
  close(fd);
}

Rewrite PosixResultsFile::replace(uint64_t start, std::string_view before, std::string_view rows) {
  Rewrite rewrite;
  HeldFile held;
  rewrite.error = hold(path_, header_, held);
  // A file of other links would be parted from them by a new file under one name.
  if (rewrite.error || held.status.st_nlink > 1) return rewrite;
  std::string bytes;
  rewrite.error = readAt(held.fd, 0, static_cast<std::size_t>(held.status.st_size), bytes);
  if (rewrite.error) return rewrite;
  if (start > bytes.size() || bytes.compare(start, before.size(), before) != 0) return rewrite;
  bytes.replace(start, before.size(), inLineEnds(rows, held.shape.lineEnd));
  writeAnew(path_, held.status, bytes, rewrite);
  return rewrite;
}

// Whether `fd` is still the file made, holding nothing, under the name `target`, with no other
// program holding its lock: the lock is taken and kept until `fd` is closed.
bool stillAsMade(int fd, const std::string& target, FileIdentity made) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || identityOf(status) != made) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  struct stat named {};
  return fstat(fd, &status) == 0 && status.st_size == 0 && lstat(target.c_str(), &named) == 0 &&
         identityOf(named) == made;
}

// Where a symbolic link led to no file at the start, the file made where it points is taken
// away and the link stays. The folder is synced, so that a power cut does not bring it back.
FileError PosixResultsFile::removeIfUnused() {
  if (!made_) return {};
  std::string target = targetOf(path_);
  int fd = -1;
  FileError error = openFile(target, O_RDONLY | O_NONBLOCK, fd);
  // A file made only to be written to is held by an open for writing.
  if (error.code() == EACCES) error = openFile(target, O_WRONLY | O_NONBLOCK, fd);
  if (error) return error.missing() ? FileError() : onTheFile(error);
  bool unused = stillAsMade(fd, target, *made_);
  if (unused && unlink(target.c_str()) != 0) error = FileError::fromErrno("", errno);
  close(fd);
  if (!unused || error) return error;
  return syncFolder(folderOf(target));
}

}  // namespace

std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::string_view header,
                                           std::string& error) {
  const std::string cannot = "cannot open '" + path + "' for appending: ";
  struct stat status {};
  // Looked at before the open, which a FIFO or a device could answer in its own way.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    error = cannot + "it is " + std::string(kindOf(status.st_mode)) + ", not a regular file";
    return nullptr;
  }
  bool created = false;
  int fd = -1;
  if (FileError opened = openForAppending(path, fd, created)) {
    error = cannot + opened.reason();
    return nullptr;
  }
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = cannot + "it is " + std::string(kindOf(status.st_mode)) + ", not a regular file";
    close(fd);
    return nullptr;
  }
  Shape shape;
  FileError why;
  if (status.st_size > 0 && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
    why = FileError::because("", "it cannot be read to look at its first line");
  }
  if (status.st_size > 0 && !why) why = checkBegun(fd, status.st_size, header, shape);
  if (why) {
    close(fd);
    error = "cannot add rows to '" + path + "': " + why.message();
    return nullptr;
  }
  std::optional<FileIdentity> made;
  if (created) made = identityOf(status);
  // A file made whose name cannot be put on the disk is taken back: FILE is as it was.
  if (FileError synced = created ? syncNameOf(path) : FileError()) {
    close(fd);
    unlink(targetOf(path).c_str());
    error = cannot + synced.message();
    return nullptr;
  }
  // The leftovers of a run stopped while it wrote FILE anew go at once, where no other program
  // holds FILE now (the start never waits for it); else at the first write.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(path, fd, status)) removeLeftovers(path);
  close(fd);
  return std::make_unique<PosixResultsFile>(path, std::string(header), made);
}
