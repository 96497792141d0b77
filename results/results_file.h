#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/race_card.h"
#include "results/append_file.h"

// What a run taken up did with one of the card's results tables: nothing, wrote it, wrote it
// from answers dropped since (--back), so that it is shown again from new answers, or began to
// write it and stopped before it was marked written, at a file of `fileSize` bytes.
struct EarlierWrite {
  enum Kind { none, written, dropped, begun } kind = none;
  uint64_t fileSize = 0;
};

// What the results file asks of, and tells, the rest of the program: what a run taken up wrote,
// that a race is written, and what the user is told at the end (races that could not be
// written, races written again).
class ResultsListener {
 public:
  virtual ~ResultsListener() = default;
  // `table` counts the card's results tables from 1.
  virtual EarlierWrite earlierWrite(int table) = 0;
  // About to write the table's rows to a file of `fileSize` bytes, then written.
  virtual void writing(int table, uint64_t fileSize) = 0;
  virtual void written(int table) = 0;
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
  // in one write that is on the disk before the next question. Races written by a run taken up
  // are not written again, but for those whose answers were dropped: their new rows follow the
  // earlier ones, and the races are named at the end. A failed write lets the run go on; the
  // races are named at the end.
  void keepRace(const RaceCard& card);
  // The path the file was named by; empty without a file.
  const std::string& path() const { return path_; }

 private:
  std::string notice() const;
  // Whether the file holds the race's rows from `fileSize` on, as a stopped write left them.
  bool holdsRace(uint64_t fileSize, const std::string& race) const;

  AppendFile* file_;
  std::string path_;
  ResultsListener& listener_;
  int tablesShown_ = 0;
  std::vector<int16_t> failedRaces_;  // the race numbers whose rows could not be written
  std::string failure_;               // why the last of them could not
  std::vector<int16_t> racesAgain_;   // the race numbers written again
};
