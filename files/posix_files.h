#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_error.h"

// Every file the program reads or writes goes through these, so that each failure is said the
// same way and each wait for the disk is one of these calls. `context` names the file in the
// error (a path, or empty where the caller names it itself).

// `path` opened with `flags` and O_CLOEXEC (`mode` for a file the open makes): its descriptor in
// `fd`, or -1 and the error, whose context is the path. A signal never cuts it short.
FileError openFile(const std::string& path, int flags, int& fd, mode_t mode = 0666);

// What the system holds of `path`, through symbolic links (stat); the error's context is the
// path, and `missing()` tells a file that is not there.
FileError statFile(const std::string& path, struct stat& status);

// All of `bytes` written at the file's offset: one write where the system takes it whole (a
// regular file does unless its disk is full), the rest after a short write, so that a full disk
// reports ENOSPC. A signal never cuts it short.
FileError writeAll(int fd, std::string_view bytes, std::string_view context = {});

// The whole rest of the file (or pipe) appended to `bytes`; more than `largest` bytes is
// refused with `tooLarge` as the reason, so a huge file or an endless pipe is never held.
FileError readAll(int fd, std::string& bytes, std::size_t largest, std::string_view tooLarge,
                  std::string_view context = {});

// At most `most` bytes from `offset` on (pread, the file's offset left as it is) appended to
// `bytes`: fewer only at the file's end.
FileError readAt(int fd, uint64_t offset, std::size_t most, std::string& bytes,
                 std::string_view context = {});

// The file's bytes on the disk (fdatasync). A file that cannot be synced (a pipe, a terminal,
// /dev/null as a results file) has nothing to put on a disk and counts as synced.
FileError syncData(int fd, std::string_view context = {});
// The same with the file's times and size too (fsync).
FileError syncFile(int fd, std::string_view context = {});

// The folder's names on the disk: a file given its name, moved or removed there stays so after
// a power cut. The error's context is the folder.
FileError syncFolder(const std::string& folder);

// The folder that holds `path`: "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string& path);
