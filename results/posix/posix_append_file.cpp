#include "results/posix/posix_append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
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
    struct stat named {};
    if (stat(path.c_str(), &named) == 0 && named.st_ino == held.status.st_ino &&
        named.st_dev == held.status.st_dev) {
      fstat(held.fd, &held.status);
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

// The results file on the disk, opened by its path for each step.
class PosixResultsFile final : public AppendFile {
 public:
  PosixResultsFile(std::string path, std::string header)
      : path_(std::move(path)), header_(std::move(header)) {}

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

 private:
  std::string path_;
  std::string header_;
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
  if (error) [[maybe_unused]]
    int cut = ftruncate(held.fd, held.status.st_size);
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
// other, whole. Where no file can be made beside it (a folder the user may not write to),
// `noRoom` says why and FILE is left as it is.
FileError writeAnew(const std::string& path, const struct stat& status, std::string_view bytes,
                    FileError& noRoom) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return FileError::fromErrno("", errno);
  std::string target = resolved.get();
  std::size_t slash = target.rfind('/');
  std::string fresh = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".new-XXXXXX";
  int fd = mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) {
    noRoom = FileError::fromErrno("", errno);
    return {};
  }
  [[maybe_unused]] int owned = fchown(fd, status.st_uid, status.st_gid);
  FileError error;
  if (fchmod(fd, status.st_mode & 07777) != 0) error = FileError::fromErrno("", errno);
  if (!error) error = writeAll(fd, bytes);
  if (!error) error = syncFile(fd);
  close(fd);
  if (!error && rename(fresh.c_str(), target.c_str()) != 0) error = FileError::fromErrno("", errno);
  if (error) {
    unlink(fresh.c_str());
    return error;
  }
  return onTheFile(syncFolder(folderOf(target)));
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
  rewrite.error = writeAnew(path_, held.status, bytes, rewrite.noRoom);
  rewrite.replaced = !rewrite.error && !rewrite.noRoom;
  return rewrite;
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
  close(fd);
  if (why) {
    error = "cannot add rows to '" + path + "': " + why.message();
    return nullptr;
  }
  // A file made whose name cannot be put on the disk is taken back: FILE is as it was.
  if (FileError synced = created ? syncNameOf(path) : FileError()) {
    unlink(targetOf(path).c_str());
    error = cannot + synced.message();
    return nullptr;
  }
  return std::make_unique<PosixResultsFile>(path, std::string(header));
}
