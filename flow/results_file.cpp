/*
 * Appends a race's rows to the results file, skipping tables the journal counts as already
 * written, and words the notice for races whose append failed.
 */
#include "flow/results_file.h"

#include "console/console.h"
#include "console/key_journal.h"
#include "results/results_csv.h"

namespace {

bool writtenBefore(const Console& console, const ResultsFile& results) {
  return console.journal != nullptr && results.tablesShown <= console.journal->resultsWrittenBefore;
}

// One race gives "race 3", two "races 3 and 4", three "races 3, 4 and 5".
std::string raceList(const std::vector<int16_t>& races) {
  std::string list = races.size() == 1 ? "race " : "races ";
  for (std::size_t i = 0; i < races.size(); ++i) {
    if (i > 0) list += i + 1 == races.size() ? " and " : ", ";
    list += std::to_string(races[i]);
  }
  return list;
}

}  // namespace

void keepRaceResults(Console& console, ResultsFile& results, const RaceCard& card) {
  // Counted before the check, even without a file: with two tables written before, 1 and 2 are
  // skipped and 3 is appended.
  ++results.tablesShown;
  // A race the run taken up wrote keeps its mark in this run's journal, file or no file.
  if (writtenBefore(console, results)) return noteResultsWritten(console);
  if (results.file == nullptr) return;
  std::string rows = results.file->isEmpty() ? resultsCsvHeader() : std::string();
  rows += resultsCsvRows(card);
  if (std::string why = results.file->append(rows); !why.empty()) {
    // Added before the notice is built, so its text includes this race; the return below leaves
    // the race unmarked.
    results.failedRaces.push_back(card.raceNumber);
    console.terminal.setExitNotice(ExitNotice::results, resultsNotWrittenNotice(results, why),
                                   true);
    return;
  }
  noteResultsWritten(console);
}

std::string resultsNotWrittenNotice(const ResultsFile& results, const std::string& why) {
  return "gallopometer: the results of " + raceList(results.failedRaces) +
         " could not be written to " + results.path + " (" + why + ")";
}
