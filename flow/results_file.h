#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "console/append_file.h"

class Console;

// The day's results as spreadsheet rows, race by race, in the file the user named.
struct ResultsFile {
  AppendFile* file = nullptr;  // none: no rows are written
  std::string path;
  int tablesShown = 0;
  std::vector<int16_t> failedRaces;  // the race numbers whose rows could not be written
};

// The race's rows as its results table is shown, with the header first in a file still empty,
// in one write that is on the disk before the next question. Races written by a run taken up
// are not written again. A failed write lets the run go on; the races are named at the end.
void keepRaceResults(Console& console, ResultsFile& results, const RaceCard& card);

std::string resultsNotWrittenNotice(const ResultsFile& results, const std::string& why);
