/*
 * Wraps POSIX file calls so that a failure comes back as a FileError holding the errno and the
 * path or the caller's context. openFile and the read and write loops try again when a signal
 * interrupts them, and the loops carry on after a partial transfer. Descriptors passed in stay
 * open and belong to the caller, as does the one openFile hands out.
 */
#include "files/posix_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FileError openFile(const std::string& path, int flags, int& fd, mode_t mode) {
  do {
    fd = open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd >= 0 ? FileError() : FileError::fromErrno(path, errno);
}

FileError statFile(const std::string& path, struct stat& status) {
  return stat(path.c_str(), &status) == 0 ? FileError() : FileError::fromErrno(path, errno);
}

FileError writeAll(int fd, std::string_view bytes, std::string_view context) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return FileError::fromErrno(context, errno);
    // A write that takes nothing of a non-empty buffer would be tried for ever.
    if (written == 0) return FileError::fromErrno(context, ENOSPC);
    // A write may take fewer bytes than offered; the rest goes out in the next round. After a
    // failure the part already written stays in the file.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

FileError readAll(int fd, std::string& bytes, std::size_t largest, std::string_view tooLarge,
                  std::string_view context) {
  std::size_t start = bytes.size();
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileError::fromErrno(context, errno);
    if (got == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The limit counts what this call added, not what `bytes` held before, and exactly `largest`
    // bytes still pass. On an error the bytes read so far stay appended.
    if (bytes.size() - start > largest) return FileError::because(context, tooLarge);
  }
}

// Appends up to `most` bytes and leaves the descriptor's file position alone. The end of the file
// is no error: with `most` 100 and 30 bytes left, `bytes` grows by 30. On a failure it gets its
// old size back.
FileError readAt(int fd, uint64_t offset, std::size_t most, std::string& bytes,
                 std::string_view context) {
  std::size_t start = bytes.size();
  bytes.resize(start + most);
  std::size_t got = 0;
  while (got < most) {
    ssize_t part =
        pread(fd, bytes.data() + start + got, most - got, static_cast<off_t>(offset + got));
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) {
      bytes.resize(start);
      return FileError::fromErrno(context, errno);
    }
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  bytes.resize(start + got);
  return {};
}

namespace {

// EINVAL: the file is of a kind that has no bytes on a disk to sync.
FileError synced(int result, std::string_view context) {
  if (result == 0 || errno == EINVAL) return {};
  return FileError::fromErrno(context, errno);
}

}  // namespace

FileError syncData(int fd, std::string_view context) { return synced(fdatasync(fd), context); }

FileError syncFile(int fd, std::string_view context) { return synced(fsync(fd), context); }

FileError syncFolder(const std::string& folder) {
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return FileError::fromErrno(folder, errno);
  // The error is made before close(), which could change errno.
  FileError error = fsync(dir) == 0 ? FileError() : FileError::fromErrno(folder, errno);
  close(dir);
  return error;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can be opened as a
// folder in each case.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
