#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_folder.h"

// A folder looked at and never changed (--answers): the calls that read go to `disk`, every
// call that would make, write, move or remove anything fails as on a read-only disk, so the
// rules that tidy the folder as they read it leave it as it was.
class ReadOnlyFolder final : public JournalFolder {
 public:
  explicit ReadOnlyFolder(JournalFolder& disk) : disk_(disk) {}

  uint32_t user() override { return disk_.user(); }
  FileTime now() override { return disk_.now(); }
  int processId() override { return disk_.processId(); }
  FileError list(const std::string& folder, std::vector<FolderEntry>& entries) override {
    return disk_.list(folder, entries);
  }
  FileError status(const std::string& path, FileStatus& status) override {
    return disk_.status(path, status);
  }
  FileError status(Handle file, FileStatus& status) override { return disk_.status(file, status); }
  FileError makeFolder(const std::string& path, uint32_t /*mode*/) override {
    return refused(path);
  }
  FileError open(const std::string& path, Handle& file) override { return disk_.open(path, file); }
  FileError createHeld(const std::string& path, uint32_t /*mode*/, Handle& /*file*/) override {
    return refused(path);
  }
  FileError tryHold(Handle file) override { return disk_.tryHold(file); }
  void close(Handle file) override { disk_.close(file); }
  FileError read(Handle file, std::string& bytes, std::size_t largest,
                 std::string_view tooLarge) override {
    return disk_.read(file, bytes, largest, tooLarge);
  }
  FileError append(Handle /*file*/, std::string_view /*bytes*/) override { return refused({}); }
  FileError takeRoom(Handle /*file*/, uint64_t /*offset*/, uint64_t /*length*/) override {
    return refused({});
  }
  FileError cut(Handle /*file*/, uint64_t /*size*/) override { return refused({}); }
  FileError sync(Handle /*file*/) override { return refused({}); }
  FileError link(const std::string& /*from*/, const std::string& to) override {
    return refused(to);
  }
  FileError rename(const std::string& /*from*/, const std::string& to) override {
    return refused(to);
  }
  FileError unlink(const std::string& path) override { return refused(path); }
  FileError syncFolder(const std::string& folder) override { return refused(folder); }

 private:
  static FileError refused(std::string_view context) {
    return FileError::fromErrno(context, EROFS);
  }

  JournalFolder& disk_;
};
