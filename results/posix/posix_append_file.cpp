#include "results/posix/posix_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Far longer than any header line of ours: a first line as long is not one.
constexpr std::size_t longestFirstLine = 4096;

std::string readAt(int fd, off_t at, std::size_t size) {
  std::string bytes(size, '\0');
  ssize_t got = pread(fd, bytes.data(), size, at);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

class PosixAppendFile final : public AppendFile {
 public:
  PosixAppendFile(int fd, off_t emptySize, std::string lineEndFirst)
      : fd(fd), emptySize(emptySize), lineEndFirst(std::move(lineEndFirst)) {}
  ~PosixAppendFile() override { close(fd); }

  bool isEmpty() override {
    struct stat status {};
    return fstat(fd, &status) == 0 && status.st_size <= emptySize;
  }
  uint64_t size() override {
    struct stat status {};
    return fstat(fd, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
  }
  std::string readFrom(uint64_t offset, std::size_t most) override {
    return readAt(fd, static_cast<off_t>(offset), most);
  }
  std::string append(std::string_view bytes) override;
  std::string cutBack(uint64_t size) override {
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) return std::strerror(errno);
    if (fdatasync(fd) != 0 && errno != EINVAL) return std::strerror(errno);
    std::string last = size == 0 ? std::string() : readAt(fd, static_cast<off_t>(size) - 1, 1);
    lineEndFirst = last.empty() || last == "\n" ? "" : last == "\r" ? "\n" : "\r\n";
    return {};
  }

 private:
  int fd;
  off_t emptySize;           // a byte order mark alone counts as empty
  std::string lineEndFirst;  // ends a last line the file had without one, before the first row
};

// A write cut short (a full disk) is taken back, so the rows already there end whole.
std::string PosixAppendFile::append(std::string_view bytes) {
  std::string whole = lineEndFirst + std::string(bytes);
  struct stat before {};
  bool known = fstat(fd, &before) == 0;
  ssize_t written;
  do {
    written = write(fd, whole.data(), whole.size());
  } while (written < 0 && errno == EINTR);
  std::string why;
  if (written < 0) why = std::strerror(errno);
  if (written >= 0 && static_cast<std::size_t>(written) < whole.size()) why = std::strerror(ENOSPC);
  if (why.empty() && fdatasync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
  if (!why.empty() && written > 0 && known) {
    [[maybe_unused]] int cut = ftruncate(fd, before.st_size);
  }
  if (why.empty()) lineEndFirst.clear();
  return why;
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

// What a file already begun needs before rows of ours follow: the empty text when it is ours,
// else why not. Sets how much of it counts as empty and the line end its last line lacks.
std::string checkBegun(int fd, off_t size, std::string_view header, off_t& emptySize,
                       std::string& lineEndFirst) {
  std::string start = readAt(fd, 0, longestFirstLine);
  std::string_view first = start;
  if (first.starts_with(byteOrderMark)) first.remove_prefix(byteOrderMark.size());
  if (first.empty() && static_cast<std::size_t>(size) == start.size()) {
    emptySize = size;
    return {};
  }
  std::size_t end = first.find('\n');
  if (end == std::string_view::npos && static_cast<std::size_t>(size) > start.size()) {
    return "its first line is not the header of this program's rows";
  }
  if (withoutLineEnd(first.substr(0, end)) != withoutLineEnd(header)) {
    return "its first line is not the header of this program's rows";
  }
  std::string last = readAt(fd, size - 1, 1);
  if (last == "\r") lineEndFirst = "\n";
  if (last != "\n" && last != "\r") lineEndFirst = "\r\n";
  return {};
}

// A new file's name is put on the disk with its folder, so that rows marked written later
// cannot lose the file they went to.
void syncFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

// Opened without waiting (a FIFO would wait for a reader), for reading too where it may be, to
// look at what the file already holds; `created` tells whether this open made it.
int openForAppending(const std::string& path, bool& created) {
  constexpr int flags = O_APPEND | O_CLOEXEC | O_NONBLOCK;
  int fd = open(path.c_str(), flags | O_RDWR | O_CREAT | O_EXCL, 0666);
  created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), flags | O_RDWR);
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), flags | O_WRONLY);
  return fd;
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
  off_t emptySize = 0;
  std::string lineEndFirst;
  std::string why;
  if (status.st_size > 0 && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
    why = "it cannot be read to look at its first line";
  }
  if (status.st_size > 0 && why.empty()) {
    why = checkBegun(fd, status.st_size, header, emptySize, lineEndFirst);
  }
  if (!why.empty()) {
    error = "cannot add rows to '" + path + "': " + why;
    close(fd);
    return nullptr;
  }
  if (created) syncFolderOf(path);
  return std::make_unique<PosixAppendFile>(fd, emptySize, std::move(lineEndFirst));
}
