#include "results/posix/posix_append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Far longer than any header line of ours: a first line as long is not one.
constexpr std::size_t longestFirstLine = 4096;

// What a file begun looks like to rows that follow.
struct Shape {
  std::string lineEndFirst;      // ends a last line the file has without one
  std::string lineEnd = "\r\n";  // the file's own
};

std::string readAt(int fd, off_t at, std::size_t size) {
  std::string bytes(size, '\0');
  ssize_t got = pread(fd, bytes.data(), size, at);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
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

// What a file already begun needs before rows of ours follow: the empty text when it is ours,
// else why not. Sets the line end its last line lacks and the line end its lines have.
std::string checkBegun(int fd, off_t size, std::string_view header, Shape& shape) {
  std::string start = readAt(fd, 0, longestFirstLine);
  std::string_view first = start;
  if (first.starts_with(byteOrderMark)) first.remove_prefix(byteOrderMark.size());
  if (first.empty() && static_cast<std::size_t>(size) == start.size()) return {};
  std::size_t end = first.find('\n');
  if (end == std::string_view::npos && static_cast<std::size_t>(size) > start.size()) {
    return "its first line is not the header of this program's rows";
  }
  if (unquoted(withoutLineEnd(first.substr(0, end))) != withoutLineEnd(header)) {
    return "its first line is not the header of this program's rows";
  }
  // Rows follow the file's own line ends: bare line feeds where its header has them.
  if (end != std::string_view::npos && (end == 0 || first[end - 1] != '\r')) shape.lineEnd = "\n";
  std::string last = readAt(fd, size - 1, 1);
  if (last == "\r") shape.lineEndFirst = "\n";
  if (last != "\n" && last != "\r") shape.lineEndFirst = shape.lineEnd;
  return {};
}

// A new file's name is put on the disk with its folder, so that rows marked written later
// cannot lose the file they went to.
std::string syncFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return std::strerror(errno);
  std::string why = fsync(dir) == 0 ? "" : std::strerror(errno);
  close(dir);
  return why;
}

// Opened without waiting (a FIFO would wait for a reader), for reading too where it may be, to
// look at what the file already holds; `created` tells whether this open made it.
int openForAppending(const std::string& path, bool& created) {
  constexpr int flags = O_APPEND | O_CLOEXEC | O_NONBLOCK;
  int fd = open(path.c_str(), flags | O_RDWR | O_CREAT | O_EXCL, 0666);
  created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), flags | O_RDWR);
  // A symbolic link to no file yet is a new path: the file is made where it points.
  if (fd < 0 && errno == ENOENT) {
    fd = open(path.c_str(), flags | O_RDWR | O_CREAT, 0666);
    created = fd >= 0;
  }
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), flags | O_WRONLY);
  return fd;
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

// The empty text, or why FILE cannot be written to now: it is checked as at the start.
std::string hold(const std::string& path, std::string_view header, HeldFile& held) {
  for (int tries = 0; tries < 8; ++tries) {
    bool created = false;
    held.fd = openForAppending(path, created);
    if (held.fd < 0) return std::strerror(errno);
    if (created) syncFolderOf(path);
    if (fstat(held.fd, &held.status) != 0) return std::strerror(errno);
    if (!S_ISREG(held.status.st_mode)) {
      return "it is " + std::string(kindOf(held.status.st_mode)) + ", not a regular file";
    }
    int locked;
    do {
      locked = flock(held.fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    // Replaced while the lock was awaited: the file under the name now is the one to write.
    struct stat named {};
    if (stat(path.c_str(), &named) == 0 && named.st_ino == held.status.st_ino &&
        named.st_dev == held.status.st_dev) {
      fstat(held.fd, &held.status);
      if (held.status.st_size == 0) return {};
      if ((fcntl(held.fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
        return "it cannot be read to look at its first line";
      }
      return checkBegun(held.fd, held.status.st_size, header, held.shape);
    }
    close(held.fd);
    held.fd = -1;
  }
  return "it is replaced again and again";
}

// One write: a file on the disk takes it whole unless it is full.
std::string writeAll(int fd, std::string_view bytes) {
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return std::strerror(errno);
  if (static_cast<std::size_t>(written) < bytes.size()) return std::strerror(ENOSPC);
  return {};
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

  bool isEmpty() override {
    std::string start = readFrom(0, byteOrderMark.size() + 1);
    return start.empty() || start == byteOrderMark;
  }
  uint64_t size() override {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
  }
  std::string readFrom(uint64_t offset, std::size_t most) override {
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    std::string bytes = readAt(fd, static_cast<off_t>(offset), most);
    close(fd);
    return bytes;
  }
  std::string append(std::string_view bytes) override;
  std::string cutBack(uint64_t size) override;
  bool canWriteAnew() override {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0 && status.st_nlink == 1;
  }
  std::string replace(uint64_t start, std::string_view before, std::string_view rows,
                      bool& replaced) override;

 private:
  std::string path_;
  std::string header_;
};

// A write cut short (a full disk) is taken back, so the rows already there end whole.
std::string PosixResultsFile::append(std::string_view bytes) {
  HeldFile held;
  if (std::string why = hold(path_, header_, held); !why.empty()) return why;
  std::string whole = held.shape.lineEndFirst + inLineEnds(bytes, held.shape.lineEnd);
  std::string why = writeAll(held.fd, whole);
  if (why.empty() && fdatasync(held.fd) != 0 && errno != EINVAL) why = std::strerror(errno);
  if (!why.empty()) [[maybe_unused]]
    int cut = ftruncate(held.fd, held.status.st_size);
  return why;
}

std::string PosixResultsFile::cutBack(uint64_t size) {
  HeldFile held;
  if (std::string why = hold(path_, header_, held); !why.empty()) return why;
  if (static_cast<uint64_t>(held.status.st_size) <= size) return {};
  if (ftruncate(held.fd, static_cast<off_t>(size)) != 0) return std::strerror(errno);
  if (fdatasync(held.fd) != 0 && errno != EINVAL) return std::strerror(errno);
  return {};
}

// The new file beside FILE's target (a symbolic link stays one), with FILE's mode and owner,
// synced, renamed over it, and the folder synced: a stop at any moment leaves the one or the
// other, whole. `made` is false where no file can be made beside it (a folder the user may not
// write to): FILE is then left as it is.
std::string writeAnew(const std::string& path, const struct stat& status, std::string_view bytes,
                      bool& made) {
  made = false;
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::strerror(errno);
  std::string target = resolved.get();
  std::size_t slash = target.rfind('/');
  std::string fresh = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".new-XXXXXX";
  int fd = mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) return {};
  made = true;
  [[maybe_unused]] int owned = fchown(fd, status.st_uid, status.st_gid);
  std::string why = fchmod(fd, status.st_mode & 07777) == 0 ? "" : std::strerror(errno);
  if (why.empty()) why = writeAll(fd, bytes);
  if (why.empty() && fsync(fd) != 0) why = std::strerror(errno);
  close(fd);
  if (why.empty() && rename(fresh.c_str(), target.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) {
    unlink(fresh.c_str());
    return why;
  }
  return syncFolderOf(target);
}

std::string PosixResultsFile::replace(uint64_t start, std::string_view before,
                                      std::string_view rows, bool& replaced) {
  replaced = false;
  HeldFile held;
  if (std::string why = hold(path_, header_, held); !why.empty()) return why;
  // A file of other links would be parted from them by a new file under one name.
  if (held.status.st_nlink > 1) return {};
  std::string bytes = readAt(held.fd, 0, static_cast<std::size_t>(held.status.st_size));
  if (start > bytes.size() || bytes.compare(start, before.size(), before) != 0) return {};
  bytes.replace(start, before.size(), inLineEnds(rows, held.shape.lineEnd));
  bool made = false;
  std::string why = writeAnew(path_, held.status, bytes, made);
  replaced = made && why.empty();
  return why;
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
  int fd = openForAppending(path, created);
  if (fd < 0) {
    error = cannot + std::strerror(errno);
    return nullptr;
  }
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = cannot + "it is " + std::string(kindOf(status.st_mode)) + ", not a regular file";
    close(fd);
    return nullptr;
  }
  Shape shape;
  std::string why;
  if (status.st_size > 0 && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
    why = "it cannot be read to look at its first line";
  }
  if (status.st_size > 0 && why.empty()) why = checkBegun(fd, status.st_size, header, shape);
  close(fd);
  if (!why.empty()) {
    error = "cannot add rows to '" + path + "': " + why;
    return nullptr;
  }
  if (created) syncFolderOf(path);
  return std::make_unique<PosixResultsFile>(path, std::string(header));
}
