#pragma once

#include <cerrno>
#include <string>
#include <string_view>

// A failed call on a file or a folder: what it was done to (the context, often a path) and why,
// the system's errno or a reason of the program's own. A default-made error is no error, so
// that "cannot read" never reads as "nothing there".
class FileError {
 public:
  FileError() = default;
  // The system's failure `code` (an errno) on `context`.
  static FileError fromErrno(std::string_view context, int code);
  // A failure the system did not report ("too large for a card"), on `context`.
  static FileError because(std::string_view context, std::string_view reason);

  explicit operator bool() const { return failed_; }
  // The errno, or 0 where the reason is the program's own.
  int code() const { return code_; }
  // The file is not there: no such name, or a part of its path that is no folder. As ninja's
  // Stat, a caller may take that as a file holding nothing, and any other error as one.
  bool missing() const { return code_ == ENOENT || code_ == ENOTDIR; }
  const std::string& context() const { return context_; }
  // Why, without the context: the system's text for the errno, or the program's reason.
  std::string reason() const;
  // "context: reason", or the reason alone where there is no context; empty for no error.
  std::string message() const;

 private:
  bool failed_ = false;
  int code_ = 0;
  std::string context_;
  std::string reason_;
};
