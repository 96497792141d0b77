#include "results/results_file.h"

#include "results/results_csv.h"

namespace {

std::string raceList(const std::vector<int16_t>& races) {
  std::string list = races.size() == 1 ? "race " : "races ";
  for (std::size_t i = 0; i < races.size(); ++i) {
    if (i > 0) list += i + 1 == races.size() ? " and " : ", ";
    list += std::to_string(races[i]);
  }
  return list;
}

}  // namespace

void ResultsFile::keepRace(const RaceCard& card) {
  int table = ++tablesShown_;
  // A race the run taken up wrote keeps its mark in this run's journal, file or no file.
  if (listener_.writtenBefore(table)) return listener_.written(table);
  if (file_ == nullptr) return;
  std::string rows = file_->isEmpty() ? resultsCsvHeader() : std::string();
  rows += resultsCsvRows(card);
  if (std::string why = file_->append(rows); !why.empty()) {
    failedRaces_.push_back(card.raceNumber);
    return listener_.notWritten(notWrittenNotice(why));
  }
  listener_.written(table);
}

std::string ResultsFile::notWrittenNotice(const std::string& why) const {
  return "gallopometer: the results of " + raceList(failedRaces_) + " could not be written to " +
         path_ + " (" + why + ")";
}
