#pragma once

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "results/append_file.h"

// A results file in memory; each of its calls can be made to fail, and its writes every time or
// once.
class MemoryAppendFile final : public AppendFile {
 public:
  FileError isEmpty(bool& empty) override {
    empty = bytes.empty();
    return readFailure;
  }
  FileError size(uint64_t& size) override {
    size = bytes.size();
    return sizeFailure;
  }
  FileError readFrom(uint64_t offset, std::size_t most, std::string& read) override {
    read = offset < bytes.size() && !readFailure ? bytes.substr(offset, most) : std::string();
    return readFailure;
  }
  FileError append(std::string_view added) override {
    if (heldElsewhere()) return FileError::fromErrno("", EWOULDBLOCK);
    ++writes;
    if (refusal) return refusal;
    if (writes == failingWrite) return FileError::fromErrno("", ENOSPC);
    if (onWrite) onWrite(added);
    bytes.append(added);
    if (afterEach) afterEach("write the rows");
    return {};
  }
  bool canWriteAnew() override { return !otherLinks; }
  Rewrite replace(uint64_t start, std::string_view before, std::string_view rows) override {
    Rewrite rewrite;
    if (heldElsewhere()) {
      rewrite.error = FileError::fromErrno("", EWOULDBLOCK);
      return rewrite;
    }
    ++writes;
    if (refusal) {
      rewrite.error = refusal;
      return rewrite;
    }
    if (otherLinks || bytes.compare(start, before.size(), before) != 0) return rewrite;
    rewrite.noRoom = noRoomBeside;
    if (noRoomBeside) return rewrite;
    if (onWrite) onWrite(rows);
    bytes.replace(start, before.size(), rows);
    rewrite.replaced = true;
    rewrite.unconfirmed = folderSyncFailure;
    if (afterEach) afterEach("write the file anew");
    return rewrite;
  }
  FileError removeIfUnused() override {
    if (removalFailure) return removalFailure;
    removed = madeAtStart && bytes.empty();
    return {};
  }
  FileError cutBack(uint64_t size) override {
    if (heldElsewhere()) return FileError::fromErrno("", EWOULDBLOCK);
    if (cutFailure) return cutFailure;
    if (size < bytes.size()) bytes.resize(size);
    if (afterEach) afterEach("cut the rows back");
    return {};
  }

  std::string bytes;
  FileError refusal;       // when set, every write fails with it
  int failingWrite = 0;    // the write, counted from 1, that fails alone, as a full disk
  FileError sizeFailure;   // when set, the file's size cannot be had
  FileError readFailure;   // when set, the file cannot be read (nor told empty)
  FileError cutFailure;    // when set, the file cannot be cut back
  FileError noRoomBeside;  // when set, no new file can be made beside it: rows go below
  // When set, the folder's sync after a rewrite's rename fails with it, the rows in place.
  FileError folderSyncFailure;
  int writes = 0;
  bool madeAtStart = false;  // the check at the start made the file
  bool removed = false;      // taken away as made, holding nothing
  FileError removalFailure;  // when set, the file cannot be taken away
  bool otherLinks = false;   // the file has other hard links: it is never written anew
  // The next so many calls that would change the file find it held by another program (-1:
  // every one); each is counted in `heldCalls`.
  int heldFor = 0;
  int heldCalls = 0;
  // Called with the rows of each write about to be made, added or in place of others.
  std::function<void(std::string_view)> onWrite;
  // Called after each write or cut, each put on the disk at once.
  std::function<void(std::string_view step)> afterEach;

 private:
  bool heldElsewhere() {
    if (heldFor == 0) return false;
    if (heldFor > 0) --heldFor;
    ++heldCalls;
    return true;
  }
};
