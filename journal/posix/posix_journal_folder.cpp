/*
 * Carries out the journal folder's disk operations with POSIX and Linux calls. Path calls hand
 * back an error naming the path, while calls on an open handle leave that context empty. A file
 * made or held here is guarded by flock for as long as its descriptor stays open, which is how
 * other processes see that a journal is in use. One shared object serves each Journals that
 * openJournalFolder makes.
 */
#include "journal/posix/posix_journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "files/posix_files.h"

namespace {

FileStatus statusOf(const struct stat& found) {
  FileStatus status;
  if (S_ISREG(found.st_mode)) status.kind = FileKind::file;
  if (S_ISDIR(found.st_mode)) status.kind = FileKind::folder;
  status.owner = found.st_uid;
  // Keeps the permission bits and drops the file type: 0100600 becomes 0600.
  status.mode = found.st_mode & 07777;
  status.size = static_cast<uint64_t>(found.st_size);
  status.modified = {found.st_mtim.tv_sec, found.st_mtim.tv_nsec};
  status.device = found.st_dev;
  status.inode = found.st_ino;
  return status;
}

// Must get the result directly from the call, since errno is read here and another call in between
// could change it.
FileError checked(int result, std::string_view context) {
  return result == 0 ? FileError() : FileError::fromErrno(context, errno);
}

class PosixJournalFolder final : public JournalFolder {
 public:
  uint32_t user() override { return geteuid(); }
  FileTime now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, now.tv_nsec};
  }
  int processId() override { return getpid(); }

  FileError list(const std::string& folder, std::vector<FolderEntry>& entries) override {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return FileError::fromErrno(folder, errno);
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      struct stat found {};
      // Looked up relative to the open folder and without following links, so a symbolic link is
      // listed as neither file nor folder. An entry that vanishes after readdir is skipped and the
      // listing goes on.
      if (name == "." || name == ".." ||
          fstatat(dirfd(dir), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      entries.push_back({name, statusOf(found)});
    }
    closedir(dir);
    return {};
  }
  FileError status(const std::string& path, FileStatus& status) override {
    struct stat found {};
    // Follows symbolic links, unlike list.
    if (stat(path.c_str(), &found) != 0) return FileError::fromErrno(path, errno);
    status = statusOf(found);
    return {};
  }
  FileError status(Handle file, FileStatus& status) override {
    struct stat found {};
    if (fstat(file, &found) != 0) return FileError::fromErrno({}, errno);
    status = statusOf(found);
    return {};
  }
  FileError makeFolder(const std::string& path, uint32_t mode) override {
    // Makes one level only, so the parent must exist; the umask can narrow the mode.
    return checked(mkdir(path.c_str(), mode), path);
  }

  // Without waiting: a FIFO under a journal's name would wait for a writer.
  FileError open(const std::string& path, Handle& file) override {
    file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    return file < 0 ? FileError::fromErrno(path, errno) : FileError();
  }
  FileError createHeld(const std::string& path, uint32_t mode, Handle& file) override {
    // O_EXCL refuses a name already there. O_APPEND puts each write at the current end, also after
    // a cut: 15 bytes cut to 11 take the next write at 11.
    int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return FileError::fromErrno(path, errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Taken before unlink and close, which may overwrite errno.
      FileError error = FileError::fromErrno(path, errno);
      ::unlink(path.c_str());
      ::close(fd);
      return error;
    }
    file = fd;
    return {};
  }
  // Fails at once when another open of the file holds the lock, even one in this process.
  FileError tryHold(Handle file) override { return checked(flock(file, LOCK_EX | LOCK_NB), {}); }
  void close(Handle file) override { ::close(file); }

  FileError read(Handle file, std::string& bytes, std::size_t largest,
                 std::string_view tooLarge) override {
    return readAll(file, bytes, largest, tooLarge);
  }
  FileError append(Handle file, std::string_view bytes) override { return writeAll(file, bytes); }
  FileError takeRoom(Handle file, uint64_t offset, uint64_t length) override {
    // Reserves blocks without changing the file's size, so appends still land right after the last
    // byte written.
    return checked(fallocate(file, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                             static_cast<off_t>(length)),
                   {});
  }
  FileError cut(Handle file, uint64_t size) override {
    return checked(ftruncate(file, static_cast<off_t>(size)), {});
  }
  FileError sync(Handle file) override { return syncData(file); }

  FileError link(const std::string& from, const std::string& to) override {
    // Fails when the new name exists, where rename would replace it.
    return checked(::link(from.c_str(), to.c_str()), to);
  }
  FileError rename(const std::string& from, const std::string& to) override {
    return checked(::rename(from.c_str(), to.c_str()), to);
  }
  FileError unlink(const std::string& path) override {
    return checked(::unlink(path.c_str()), path);
  }
  // The leading :: picks the free function; without it the method would call itself.
  FileError syncFolder(const std::string& folder) override { return ::syncFolder(folder); }
};

}  // namespace

JournalFolder& posixJournalFolder() {
  // It holds nothing of its own: one serves the whole program.
  static PosixJournalFolder disk;
  return disk;
}

std::unique_ptr<Journals> openJournalFolder(const std::string& path) {
  return std::make_unique<Journals>(posixJournalFolder(), path);
}
