#include "results/results_file.h"

#include "results/results_csv.h"
#include "results/rows_in_file.h"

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
  EarlierWrite earlier = listener_.earlierWrite(table, rows);
  // A race the run taken up wrote keeps its marks in this run's journal, file or no file; one it
  // wrote again is said so at the end.
  if (earlier.kind == EarlierWrite::written && !earlier.again) {
    if (earlier.writtenAs != RowsWrite::once && earlier.fileSize) {
      listener_.writing(table, *earlier.fileSize, earlier.writtenAs);
      writtenAgain(card.raceNumber, earlier.writtenAs == RowsWrite::againInPlace);
    }
    return listener_.written(table);
  }
  if (file_ == nullptr) return;
  std::optional<Write> race = writeFor(table, card, earlier);
  if (!race) return listener_.written(table);
  if (listener_.mayWrite()) return write(*race, false);
  // Noted now, in its place among the keys replayed; written once they are on the disk.
  noteWrite(*race, notedSize(*race) + (race->stale ? 0 : heldBytes_));
  heldBytes_ +=
      race->rows.size() + (file_->isEmpty() && held_.empty() ? resultsCsvHeader().size() : 0);
  held_.push_back(std::move(*race));
}

void ResultsFile::writeHeld() {
  std::vector<Write> held = std::move(held_);
  held_.clear();
  heldBytes_ = 0;
  for (const Write& race : held) write(race, true);
}

// The file is judged by what it holds: rows of a write that a stop left unmarked count as
// written where they stand whole, and what is left of them otherwise is cut back; in a run
// taken up, a race without a mark is looked for in the file (its journal may have stopped).
std::optional<ResultsFile::Write> ResultsFile::writeFor(int table, const RaceCard& card,
                                                        const EarlierWrite& earlier) {
  Write race{table, card.raceNumber, resultsCsvRows(card), earlier.again, {}, {}, {}};
  if (earlier.kind == EarlierWrite::unmarked) {
    return findRows(whole(), 0, race.rows) ? std::nullopt : std::optional(race);
  }
  if (earlier.kind == EarlierWrite::none) return race;
  std::string bytes = whole();
  uint64_t noted = earlier.fileSize.value_or(0);
  std::string_view before = earlier.rows ? *earlier.rows : race.rows;
  std::optional<RowsSpan> standing = findRows(bytes, noted, before);
  if (standing && !earlier.again) return std::nullopt;
  if (standing && file_->canWriteAnew()) return withStale(std::move(race), bytes, *standing);
  if (standing) return race;
  // Rows changed since, whose earlier rows are not known, are taken to stand as written.
  if (earlier.kind == EarlierWrite::written || (earlier.again && !earlier.rows)) return race;
  // A write noted, not there: a stop cut it short, or came before it, or came before the file
  // was written anew, and the earlier rows of the race stand where it began.
  race.again = false;
  if (isTornWrite(bytes, noted, resultsCsvHeader(), before)) {
    race.cutTo = noted;
    return race;
  }
  if (std::optional<RowsSpan> stale = raceRowsAt(bytes, noted, race.rows)) {
    race.again = true;
    return file_->canWriteAnew() ? withStale(std::move(race), bytes, *stale) : race;
  }
  return race;
}

ResultsFile::Write ResultsFile::withStale(Write race, const std::string& bytes, RowsSpan stale) {
  race.stale = stale;
  race.staleBytes = bytes.substr(stale.start, stale.end - stale.start);
  return race;
}

// The write is noted before the file is touched (a held one was noted when it was held).
void ResultsFile::write(const Write& race, bool noted) {
  if (!noted) noteWrite(race, notedSize(race));
  std::string why = race.cutTo ? file_->cutBack(*race.cutTo) : std::string();
  bool replaced = false;
  if (why.empty() && race.stale) {
    why = file_->replace(race.stale->start, race.staleBytes, race.rows, replaced);
  }
  if (why.empty() && !replaced) {
    why = file_->append(file_->isEmpty() ? resultsCsvHeader() + race.rows : race.rows);
  }
  if (!why.empty()) {
    failedRaces_.push_back(race.race);
    failure_ = why;
    return listener_.notice(notice());
  }
  if (race.again) writtenAgain(race.race, replaced);
  listener_.written(race.table);
}

// Rows written again are noted as going in place of their earlier rows where those stand to be
// replaced, else below them.
void ResultsFile::noteWrite(const Write& race, uint64_t at) {
  RowsWrite how = !race.again  ? RowsWrite::once
                  : race.stale ? RowsWrite::againInPlace
                               : RowsWrite::againBelow;
  listener_.writing(race.table, at, how);
}

void ResultsFile::writtenAgain(int16_t race, bool inPlace) {
  (inPlace ? racesReplaced_ : racesAdded_).push_back(race);
  listener_.notice(notice());
}

// Where the rows will be looked for after a stop: where they begin.
uint64_t ResultsFile::notedSize(const Write& race) {
  if (race.stale) return race.stale->start;
  return race.cutTo.value_or(file_->size());
}

std::string ResultsFile::whole() { return file_->readFrom(0, file_->size()); }

std::string ResultsFile::notice() const {
  std::vector<std::string> lines;
  if (!failedRaces_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(failedRaces_) +
                    " could not be written to " + path_ + " (" + failure_ + ")");
  }
  if (!racesReplaced_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(racesReplaced_) +
                    " were written to " + path_ +
                    " again, from the answers changed, in place of their earlier rows");
  }
  if (!racesAdded_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(racesAdded_) + " were written to " +
                    path_ + " again, from the answers changed; the earlier rows stand above them");
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}
