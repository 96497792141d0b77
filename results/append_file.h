#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_error.h"

// A call that found the file held by another program, and did nothing.
inline bool heldElsewhere(const FileError& error) { return error.code() == EWOULDBLOCK; }

// What came of writing the results file anew with a race's rows in place of its earlier ones.
struct Rewrite {
  FileError error;        // the rows are not written
  bool replaced = false;  // they took the place of the earlier rows
  FileError noRoom;       // not replaced, as no new file could be made beside FILE: why not
  // Replaced, but the folder's sync after the rename failed: the disk did not confirm that FILE
  // holds the new rows after a power cut, and why.
  FileError unconfirmed;
};

// The seam to the results file: rows are added at its end, and a race's rows written again may
// take the place of its earlier ones. Each call that fails says why; a file that is not there
// is no failure: it holds nothing. An error names no path (the caller names the file) but a
// folder's. A call that changes the file holds it (a lock) while it works; where another program
// holds it, the call does nothing and fails at once as `heldElsewhere`, for the caller to wait
// and try again.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // Whether the file holds nothing (but a byte order mark), in `empty`.
  virtual FileError isEmpty(bool& empty) = 0;
  // The bytes in the file now, in `bytes`.
  virtual FileError size(uint64_t& bytes) = 0;
  // At most `most` bytes from `offset` on, in `bytes`; fewer at the end.
  virtual FileError readFrom(uint64_t offset, std::size_t most, std::string& bytes) = 0;
  // Adds `bytes` in one write and puts them on the disk. Nothing is left of a write that fails.
  virtual FileError append(std::string_view bytes) = 0;
  // Drops every byte past the first `size` (the torn end of a write of ours) and puts the file
  // on the disk.
  virtual FileError cutBack(uint64_t size) = 0;
  // Whether the file can be written anew: it has no other hard links.
  virtual bool canWriteAnew() = 0;
  // Writes the file anew with `rows` in place of the bytes `before` at `start`, every other byte
  // kept, and puts it on the disk. Not `replaced`, and nothing done, where it cannot be done so:
  // the file has other hard links, its bytes at `start` are no longer `before`, or no new file
  // can be made beside it (`noRoom` then says why). A stop while it is done leaves at most a
  // new file beside FILE, which the next write or open of FILE, by any run, removes.
  virtual Rewrite replace(uint64_t start, std::string_view before, std::string_view rows) = 0;
  // Takes the file away where the check at the start made it and it is still that file, holding
  // nothing, and no other program holds it locked; else leaves it as it is. Judged under its
  // lock, by what it holds: another program may have written to it, or saved another under the
  // name.
  virtual FileError removeIfUnused() = 0;
};
