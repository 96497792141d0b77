#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/race_card.h"
#include "results/append_file.h"

// What the results file asks of, and tells, the rest of the program: whether a run taken up
// wrote a race already, that a race is written, and what the user is told at the end when a race
// could not be written.
class ResultsListener {
 public:
  virtual ~ResultsListener() = default;
  // `table` counts the card's results tables from 1.
  virtual bool writtenBefore(int table) = 0;
  virtual void written(int table) = 0;
  virtual void notWritten(std::string_view notice) = 0;
};

// The day's results as spreadsheet rows, race by race, in the file the user named; without a
// file no rows are written, and the races of a run taken up keep their marks all the same.
class ResultsFile {
 public:
  ResultsFile(AppendFile* file, std::string path, ResultsListener& listener)
      : file_(file), path_(std::move(path)), listener_(listener) {}

  // The race's rows as its results table is shown, with the header first in a file still empty,
  // in one write that is on the disk before the next question. Races written by a run taken up
  // are not written again. A failed write lets the run go on; the races are named at the end.
  void keepRace(const RaceCard& card);

 private:
  std::string notWrittenNotice(const std::string& why) const;

  AppendFile* file_;
  std::string path_;
  ResultsListener& listener_;
  int tablesShown_ = 0;
  std::vector<int16_t> failedRaces_;  // the race numbers whose rows could not be written
};
