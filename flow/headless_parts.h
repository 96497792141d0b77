#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "journal/journal_folder.h"
#include "journal/journals.h"
#include "printer/printer.h"

// The parts of a run with no one to wait for: a clock that never moves, a spooler that prints
// nothing, and a folder that keeps no journal.

class StoppedClock final : public Clock {
 public:
  int64_t nowMs() override { return 0; }
  void sleepMs(int64_t /*ms*/) override {}
};

class NoSpooler final : public Spooler {
 public:
  PrinterCondition beginJob(std::string_view /*title*/) override { return PrinterCondition::ok; }
  PrinterCondition write(std::string_view /*bytes*/) override { return PrinterCondition::ok; }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }
};

// No journal is kept of a headless run, the one replayed stays as it is: a folder where nothing
// is and nothing can be made, for journals of no folder (`Journals(noFolder, {})`).
class NoJournalFolder final : public JournalFolder {
 public:
  uint32_t user() override { return 0; }
  FileTime now() override { return {}; }
  int processId() override { return 0; }
  FileError list(const std::string& folder, std::vector<FolderEntry>& /*entries*/) override {
    return none(folder);
  }
  FileError status(const std::string& path, FileStatus& /*status*/) override { return none(path); }
  FileError status(Handle /*file*/, FileStatus& /*status*/) override { return none({}); }
  FileError makeFolder(const std::string& path, uint32_t /*mode*/) override { return none(path); }
  FileError open(const std::string& path, Handle& /*file*/) override { return none(path); }
  FileError createHeld(const std::string& path, uint32_t /*mode*/, Handle& /*file*/) override {
    return none(path);
  }
  FileError tryHold(Handle /*file*/) override { return none({}); }
  void close(Handle /*file*/) override {}
  FileError read(Handle /*file*/, std::string& /*bytes*/, std::size_t /*largest*/,
                 std::string_view /*tooLarge*/) override {
    return none({});
  }
  FileError append(Handle /*file*/, std::string_view /*bytes*/) override { return none({}); }
  FileError takeRoom(Handle /*file*/, uint64_t /*offset*/, uint64_t /*length*/) override {
    return none({});
  }
  FileError cut(Handle /*file*/, uint64_t /*size*/) override { return none({}); }
  FileError sync(Handle /*file*/) override { return none({}); }
  FileError link(const std::string& /*from*/, const std::string& to) override { return none(to); }
  FileError rename(const std::string& /*from*/, const std::string& to) override { return none(to); }
  FileError unlink(const std::string& path) override { return none(path); }
  FileError syncFolder(const std::string& folder) override { return none(folder); }

 private:
  static FileError none(std::string_view context) {
    return FileError::because(context, "a replay only");
  }
};
