#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"

// A moment, as the disk keeps a file's last change.
struct FileTime {
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a 0 pointer
  auto operator<=>(const FileTime&) const = default;
};

enum class FileKind { file, folder, other };

// What the disk says of a file or a folder.
struct FileStatus {
  FileKind kind = FileKind::other;
  uint32_t owner = 0;
  uint32_t mode = 0;  // the permission bits
  uint64_t size = 0;
  FileTime modified;
  // Its identity: two names with the same pair are the one file.
  uint64_t device = 0;
  uint64_t inode = 0;
};

struct FolderEntry {
  std::string name;
  FileStatus status;  // of the name itself: a link is not followed
};

// The seam to the disk the key journals live on: the primitives of folders and their files, by
// path, as the system gives them. Which journal is which, and what is made, kept or removed, is
// decided above it, once, by the rules of `Journals` (journal/journals.h).
//
// Each call returns no error, or the failure with its errno and the path as its context (for
// link and rename, the new name; none for a call on an open file).
class JournalFolder {
 public:
  // An open file of this program's.
  using Handle = int;

  virtual ~JournalFolder() = default;

  // The user this program runs as, the owner of what it makes.
  virtual uint32_t user() = 0;
  // The time now, and this program's number: what a name no other run takes is made of.
  virtual FileTime now() = 0;
  virtual int processId() = 0;

  // The names in `folder` but . and .., each with its status; a name gone while it is listed
  // is left out.
  virtual FileError list(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
  // What `path` names, after links.
  virtual FileError status(const std::string& path, FileStatus& status) = 0;
  virtual FileError status(Handle file, FileStatus& status) = 0;
  // Makes the folder `path`, of `mode`; EEXIST when something of that name is there.
  virtual FileError makeFolder(const std::string& path, uint32_t mode) = 0;

  // Opens the file `path` to read, never through a link.
  virtual FileError open(const std::string& path, Handle& file) = 0;
  // Makes the file `path` of `mode` to append to (EEXIST when the name is taken), held as
  // tryHold holds it from before any other program can hold it: made and held, or not made.
  virtual FileError createHeld(const std::string& path, uint32_t mode, Handle& file) = 0;
  // Holds the file for this program until it is closed, without waiting: EWOULDBLOCK when
  // another program holds it (or another open of it in this one).
  virtual FileError tryHold(Handle file) = 0;
  // Lets the file go, and its hold with it.
  virtual void close(Handle file) = 0;

  // The rest of the file appended to `bytes`; more than `largest` bytes is refused with
  // `tooLarge` as the reason.
  virtual FileError read(Handle file, std::string& bytes, std::size_t largest,
                         std::string_view tooLarge) = 0;
  // All of `bytes` at the file's end.
  virtual FileError append(Handle file, std::string_view bytes) = 0;
  // Room for `length` bytes from `offset` taken on the disk, the file's size as it was, so that
  // a full disk shows here and not inside a later append; EOPNOTSUPP or ENOSYS where the file
  // system takes no room ahead.
  virtual FileError takeRoom(Handle file, uint64_t offset, uint64_t length) = 0;
  // Drops everything past the first `size` bytes.
  virtual FileError cut(Handle file, uint64_t size) = 0;
  // Puts the file's bytes on the disk: a power cut leaves them.
  virtual FileError sync(Handle file) = 0;

  // A second name for the file `from`; a name already taken is never replaced (EEXIST).
  virtual FileError link(const std::string& from, const std::string& to) = 0;
  // The file `from` given the name `to` in one step, replacing any file of that name.
  virtual FileError rename(const std::string& from, const std::string& to) = 0;
  virtual FileError unlink(const std::string& path) = 0;
  // Puts the folder's names on the disk: a file made, linked, renamed or removed there stays so
  // after a power cut.
  virtual FileError syncFolder(const std::string& folder) = 0;
};
