#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_folder.h"

// A folder of journals in memory. Journals held by a running program are marked; a failure
// can be arranged from the `failAt`th write on.
class MemoryJournalFolder final : public JournalFolder {
 public:
  struct File {
    std::string name;
    std::string bytes;
    bool held = false;
    std::size_t syncedSize = 0;  // what a power loss would leave
    bool provisional = false;    // not yet given its name: no run takes it up
  };

  std::string makeReady() override { return refusal; }
  std::string create(std::string_view header, bool provisional) override;
  std::string settle() override;
  std::string append(std::string_view bytes) override;
  std::string sync() override;
  std::string cutTo(uint64_t size) override;
  void removeOwn() override;
  Taken takeNewest() override;
  void removeTaken() override;
  void removeContinued(std::string_view name) override;
  void passOver(bool remove) override;

  // The program has ended, however: its locks are let go.
  void endOfProcess();
  // A power loss: each journal keeps only what was synced, and one never given its name is gone.
  void powerCut();
  File* own();
  const File* find(std::string_view name) const;

  // The files, oldest first; a run's own is named "run1.journal", "run2.journal", ...
  std::vector<File> files;
  std::string refusal;  // when set, makeReady and create fail with it
  int failAt = 0;       // the write (counted from 1) from which every write fails
  int writes = 0;
  int syncs = 0;
  std::string ownName;
  std::string takenName;
  // Called after each step that changes the folder (a kill there stops the run in the test).
  std::function<void(std::string_view step)> afterEach;

 private:
  void step(std::string_view what);
  int created = 0;
};
