#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The seam to the results file: rows are added at its end, and a race's rows written again may
// take the place of its earlier ones.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  virtual bool isEmpty() = 0;
  // The bytes in the file now.
  virtual uint64_t size() = 0;
  // At most `most` bytes from `offset` on; fewer at the end, none where it cannot be read.
  virtual std::string readFrom(uint64_t offset, std::size_t most) = 0;
  // Adds `bytes` in one write and puts them on the disk. Nothing is left of a write that fails.
  // Returns the empty text, or what went wrong.
  virtual std::string append(std::string_view bytes) = 0;
  // Drops every byte past the first `size` (the torn end of a write of ours) and puts the file
  // on the disk. Returns the empty text, or what went wrong.
  virtual std::string cutBack(uint64_t size) = 0;
  // Whether the file can be written anew: it has no other hard links.
  virtual bool canWriteAnew() = 0;
  // Writes the file anew with `rows` in place of the bytes `before` at `start`, every other byte
  // kept, and puts it on the disk. `replaced` is false, and nothing is done, where it cannot be
  // done so: the file has other hard links, its bytes at `start` are no longer `before`, or no
  // new file can be made beside it.
  // Returns the empty text, or what went wrong.
  virtual std::string replace(uint64_t start, std::string_view before, std::string_view rows,
                              bool& replaced) = 0;
};
