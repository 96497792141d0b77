#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/race_card.h"
#include "results/append_file.h"
#include "results/earlier_write.h"
#include "results/rows_in_file.h"

// What the results file asks of, and tells, the rest of the program: what a run taken up wrote,
// that a race is written, and what the user is told at the end (races that could not be
// written, races written again).
class ResultsListener {
 public:
  virtual ~ResultsListener() = default;
  // `table` counts the card's results tables from 1; `rows` are its rows as shown now.
  virtual EarlierWrite earlierWrite(int table, std::string_view rows) = 0;
  // Whether rows may go to the file now: not while a replay's journal is not yet on the disk.
  virtual bool mayWrite() = 0;
  // About to write the table's rows to a file of `fileSize` bytes, `how` (again, in place of
  // the earlier rows or below them), then written.
  virtual void writing(int table, uint64_t fileSize, RowsWrite how) = 0;
  virtual void written(int table) = 0;
  // Another program holds the file while the rows of `race` are to be written: waits a short
  // while and returns whether to try again (false: the run has ended, or the wait is given
  // up). Told once the file is free, or given up, when it had been waited for.
  virtual bool waitForFile(int16_t race) = 0;
  virtual void fileWaited() = 0;
  // The lines for the end, one a line; they replace those told before.
  virtual void notice(std::string_view lines) = 0;
};

// The day's results as spreadsheet rows, race by race, in the file the user named; without a
// file no rows are written, and the races of a run taken up keep their marks all the same.
class ResultsFile {
 public:
  ResultsFile(AppendFile* file, std::string path, ResultsListener& listener)
      : file_(file), path_(std::move(path)), listener_(listener) {}

  // The race's rows as its results table is shown, with the header first in a file still empty,
  // in one write that is on the disk before the next question. Races whose rows the file holds
  // are not written again, but for those whose answers were dropped or changed: their new rows
  // take the place of the earlier ones where those stand as written (else they follow), and the
  // races are named at the end. A failed write lets the run go
  // on; the races are named at the end, as are those whose rows cannot be known to be in the
  // file or not (it cannot be read) and those written that the disk did not confirm. While
  // rows may not be written they are held, their write noted at once.
  void keepRace(const RaceCard& card);
  // The rows held are written.
  void writeHeld();
  // At the end of the run: a run that wrote no rows leaves no file its start made.
  void runEnds();
  // Whether the rows of every race shown went to the file, and the disk confirmed them, as far
  // as it was asked to.
  bool allWritten() const { return failedRaces_.empty() && unconfirmedRaces_.empty(); }
  // The path the file was named by; empty without a file.
  const std::string& path() const { return path_; }

 private:
  // One race's rows to write, the torn end of an earlier write of them to cut back first, and
  // their earlier rows as they stand in the file, for the new ones to take their place.
  struct Write {
    int table;
    int16_t race;
    std::string rows;
    bool again;
    std::optional<uint64_t> cutTo;
    std::optional<RowsSpan> stale;
    std::string staleBytes;
  };
  // The write the race needs, or none when the file holds its rows as they are; or why the file
  // cannot be read to tell.
  FileError writeFor(int table, const RaceCard& card, const EarlierWrite& earlier,
                     std::optional<Write>& race);
  std::optional<Write> writeAgainst(const std::string& bytes, Write race,
                                    const EarlierWrite& earlier);
  void hold(Write race);
  void write(const Write& race, bool noted);
  FileError appendRows(int16_t race, const std::string& rows);
  // The step on the file, tried again while another program holds the file, for as long as the
  // listener waits for it.
  FileError whenFree(int16_t race, const std::function<FileError()>& step);
  // The journal is told of the write before the file is touched, and of rows written again how,
  // so that the end can still say so after a stop.
  void noteWrite(const Write& race, uint64_t at);
  void writtenAgain(int16_t race, const Rewrite& rewrite);
  void failed(int16_t race, const FileError& error);
  void unconfirmed(int16_t race, const FileError& error);
  static Write withStale(Write race, const std::string& bytes, RowsSpan stale);
  FileError notedSize(const Write& race, uint64_t& at);
  FileError whole(std::string& bytes);
  std::string notice() const;

  AppendFile* file_;
  std::string path_;
  ResultsListener& listener_;
  int tablesShown_ = 0;
  std::vector<Write> held_;
  uint64_t heldBytes_ = 0;
  std::vector<int16_t> failedRaces_;       // the race numbers whose rows could not be written
  std::string failure_;                    // why the last of them could not
  std::vector<int16_t> unconfirmedRaces_;  // the race numbers written, not confirmed by the disk
  std::string unconfirmed_;                // why the last of them was not
  std::vector<int16_t> racesReplaced_;     // the race numbers written again in place of their rows
  std::vector<int16_t> racesAdded_;        // the race numbers written again below their rows
  std::string noRoom_;                     // why the last of them could not take their place
  bool rowsWritten_ = false;               // this run wrote rows to the file
  std::string notRemoved_;                 // why the file made could not be taken away
};

// The line that says why the empty file `path` a run made was left; empty where it was not.
std::string unusedFileLeft(AppendFile& file, const std::string& path);
