#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_folder.h"

// A disk in memory for the journals' folders, with the rules a real one keeps: names by path,
// files held by one open at a time, links, renames; and what a power cut leaves: only the names
// each folder's last sync saw and the bytes each file's last sync put on the disk. Any primitive
// can be made to fail, from its `nth` call on. A folder made is on the disk at once: the
// program never syncs a folder's parent, and the disks it runs on commit a new folder with the
// next sync in it.
class MemoryJournalFolder final : public JournalFolder {
 public:
  // The journal folder of the runs on the fakes.
  static inline const std::string journals = "/state/gallopometer";
  // The user the program runs as, and the owner of files of another's.
  static constexpr uint32_t theUser = 1000;
  static constexpr uint32_t anotherUser = 1001;

  struct File {
    FileKind kind = FileKind::file;
    uint32_t owner = theUser;
    uint32_t mode = 0600;
    std::string bytes;
    std::string synced;  // what a power cut leaves
    FileTime modified;
    uint64_t inode = 0;
  };

  // The primitives that can be made to fail; the steps `afterEach` is told of are named after
  // them.
  enum class Call {
    list,
    status,
    makeFolder,
    open,
    createHeld,
    tryHold,
    read,
    append,
    takeRoom,
    cut,
    sync,
    link,
    rename,
    unlink,
    syncFolder,
  };

  MemoryJournalFolder();

  uint32_t user() override { return theUser; }
  FileTime now() override;
  int processId() override { return 4242; }
  FileError list(const std::string& folder, std::vector<FolderEntry>& entries) override;
  FileError status(const std::string& path, FileStatus& status) override;
  FileError status(Handle file, FileStatus& status) override;
  FileError makeFolder(const std::string& path, uint32_t mode) override;
  FileError open(const std::string& path, Handle& file) override;
  FileError createHeld(const std::string& path, uint32_t mode, Handle& file) override;
  FileError tryHold(Handle file) override;
  void close(Handle file) override;
  FileError read(Handle file, std::string& bytes, std::size_t largest,
                 std::string_view tooLarge) override;
  FileError append(Handle file, std::string_view bytes) override;
  FileError takeRoom(Handle file, uint64_t offset, uint64_t length) override;
  FileError cut(Handle file, uint64_t size) override;
  FileError sync(Handle file) override;
  FileError link(const std::string& from, const std::string& to) override;
  FileError rename(const std::string& from, const std::string& to) override;
  FileError unlink(const std::string& path) override;
  FileError syncFolder(const std::string& folder) override;

  // From the `nth` call of `call` (counted from 1) on, each fails with `error`, an errno.
  void failFrom(Call call, int nth, int error);
  void failNoMore(Call call) { failures_.erase(call); }
  // The calls of `call` made so far, failed or not.
  int calls(Call call) const;

  // A file of `bytes` put at `path` (its folders made), on the disk whole and written to after
  // every file before it, as a run stopped long ago left it.
  File& plant(const std::string& path, std::string bytes);
  // Another running program holds the file at `path` until the end of the process.
  void holdElsewhere(const std::string& path);
  // The file or folder at `path`, or none.
  File* find(const std::string& path);
  // The files in `folder`, the one written to last, last.
  std::vector<std::string> filesIn(const std::string& folder) const;
  // The journal files of the journal folder, the one written to last, last.
  std::vector<std::string> journalFiles() const { return filesIn(journals); }

  // The program has ended, however: its files are closed and their holds let go.
  void endOfProcess();
  // A power cut: each folder keeps the names its last sync saw, each file the bytes its last
  // sync put on the disk; then the process ends.
  void powerCut();

  // Called after each call that changed something (a kill there stops the run in the test),
  // with the name of its primitive.
  std::function<void(std::string_view step)> afterEach;

 private:
  struct Open {
    uint64_t inode = 0;
    bool holds = false;
  };
  struct Failure {
    int from = 0;
    int error = 0;
  };

  FileError failure(Call call, std::string_view context);
  void changed(Call call);
  FileError reach(const std::string& path) const;
  File* node(Handle file);
  uint64_t made(File file, const std::string& path);

  std::map<uint64_t, File> nodes_;
  std::map<std::string, uint64_t> names_;   // each path as it stands
  std::map<std::string, uint64_t> onDisk_;  // as the folders' last syncs saw them
  std::map<Handle, Open> opens_;
  std::map<Call, int> calls_;
  std::map<Call, Failure> failures_;
  uint64_t nextInode_ = 1;
  Handle nextHandle_ = 3;
  FileTime clock_{1799150400, 0};  // 2027-01-05 12:00:00 UTC, ticking with each change
};
