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
  std::string rows = resultsCsvRows(card);
  EarlierRows earlier = listener_.writtenBefore(table, rows);
  // A race the run taken up wrote keeps its mark in this run's journal, file or no file.
  if (earlier == EarlierRows::same) return listener_.written(table);
  if (file_ == nullptr) return;
  if (file_->isEmpty()) rows.insert(0, resultsCsvHeader());
  if (std::string why = file_->append(rows); !why.empty()) {
    failedRaces_.push_back(card.raceNumber);
    failure_ = why;
    return listener_.endNoticeChanged(endNotice());
  }
  if (earlier == EarlierRows::changed) {
    racesAgain_.push_back(card.raceNumber);
    listener_.endNoticeChanged(endNotice());
  }
  listener_.written(table);
}

std::string ResultsFile::endNotice() const {
  std::string notice;
  if (!failedRaces_.empty()) {
    notice = "gallopometer: the results of " + raceList(failedRaces_) +
             " could not be written to " + path_ + " (" + failure_ + ")";
  }
  if (racesAgain_.empty()) return notice;
  if (!notice.empty()) notice += '\n';
  return notice + "gallopometer: the results of " + raceList(racesAgain_) +
         " were written again to " + path_ + ", after the earlier rows";
}
