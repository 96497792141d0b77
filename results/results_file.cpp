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
  EarlierWrite earlier = listener_.earlierWrite(table);
  // A race the run taken up wrote keeps its mark in this run's journal, file or no file.
  if (earlier.kind == EarlierWrite::written) return listener_.written(table);
  if (file_ == nullptr) return;
  std::string race = resultsCsvRows(card);
  if (earlier.kind == EarlierWrite::begun && holdsRace(earlier.fileSize, race)) {
    return listener_.written(table);
  }
  std::string rows = file_->isEmpty() ? resultsCsvHeader() + race : race;
  listener_.writing(table, file_->size());
  if (std::string why = file_->append(rows); !why.empty()) {
    failedRaces_.push_back(card.raceNumber);
    failure_ = why;
    return listener_.notice(notice());
  }
  if (earlier.kind == EarlierWrite::dropped) {
    racesAgain_.push_back(card.raceNumber);
    listener_.notice(notice());
  }
  listener_.written(table);
}

// The write may have put a line end and the header before the rows; anything longer after the
// size noted is not this write's.
bool ResultsFile::holdsRace(uint64_t fileSize, const std::string& race) const {
  std::size_t longest = race.size() + resultsCsvHeader().size() + 2;
  std::string tail = file_->readFrom(fileSize, longest + 1);
  return tail.size() <= longest && tail.ends_with(race);
}

std::string ResultsFile::notice() const {
  std::string lines;
  if (!failedRaces_.empty()) {
    lines = "gallopometer: the results of " + raceList(failedRaces_) + " could not be written to " +
            path_ + " (" + failure_ + ")";
  }
  if (!racesAgain_.empty()) {
    if (!lines.empty()) lines += '\n';
    lines += "gallopometer: the results of " + raceList(racesAgain_) + " were written to " + path_ +
             " again, from the answers changed; the earlier rows stand above them";
  }
  return lines;
}
