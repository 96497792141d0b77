#pragma once

#include <string>
#include <string_view>

// The seam to a file that the program only ever adds to at its end.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  virtual bool isEmpty() = 0;
  // Adds `bytes` in one write and puts them on the disk. Nothing is left of a write that fails.
  // Returns the empty text, or what went wrong.
  virtual std::string append(std::string_view bytes) = 0;
};
