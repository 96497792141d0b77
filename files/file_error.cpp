/*
 * Keeps an errno as a number and turns it into text when the reason is asked for, while a reason
 * of the program's own is stored as given.
 */
#include "files/file_error.h"

#include <cstring>

FileError FileError::fromErrno(std::string_view context, int code) {
  FileError error;
  error.failed_ = true;
  error.code_ = code;
  error.context_ = context;
  return error;
}

FileError FileError::because(std::string_view context, std::string_view reason) {
  FileError error;
  error.failed_ = true;
  error.context_ = context;
  error.reason_ = reason;
  return error;
}

std::string FileError::reason() const {
  if (!failed_) return {};
  // because() leaves the code at 0, which selects the stored text.
  return code_ != 0 ? std::strerror(code_) : reason_;
}

std::string FileError::message() const {
  if (!failed_ || context_.empty()) return reason();
  return context_ + ": " + reason();
}
