#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The seam to a file that the program only ever adds to at its end.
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
};
