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

// A read of the file that fails: the race's rows cannot be known to be there or not.
FileError unread(const FileError& error) {
  return error ? FileError::because("it cannot be read", error.message()) : error;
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
      Rewrite rewrite;
      rewrite.replaced = earlier.writtenAs == RowsWrite::againInPlace;
      writtenAgain(card.raceNumber, rewrite);
    }
    return listener_.written(table);
  }
  if (file_ == nullptr) return;
  std::optional<Write> race;
  if (FileError error = writeFor(table, card, earlier, race)) return failed(card.raceNumber, error);
  if (!race) return listener_.written(table);
  if (listener_.mayWrite()) return write(*race, false);
  hold(std::move(*race));
}

// Noted now, in its place among the keys replayed; written once they are on the disk.
void ResultsFile::hold(Write race) {
  uint64_t at = 0;
  bool empty = false;
  FileError error = notedSize(race, at);
  if (!error) error = unread(file_->isEmpty(empty));
  if (error) return failed(race.race, error);
  noteWrite(race, at + (race.stale ? 0 : heldBytes_));
  heldBytes_ += race.rows.size() + (empty && held_.empty() ? resultsCsvHeader().size() : 0);
  held_.push_back(std::move(race));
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
FileError ResultsFile::writeFor(int table, const RaceCard& card, const EarlierWrite& earlier,
                                std::optional<Write>& race) {
  Write write{table, card.raceNumber, resultsCsvRows(card), earlier.again, {}, {}, {}};
  if (earlier.kind == EarlierWrite::none) {
    race = std::move(write);
    return {};
  }
  std::string bytes;
  if (FileError error = whole(bytes)) return error;
  race = writeAgainst(bytes, std::move(write), earlier);
  return {};
}

std::optional<ResultsFile::Write> ResultsFile::writeAgainst(const std::string& bytes, Write race,
                                                            const EarlierWrite& earlier) {
  if (earlier.kind == EarlierWrite::unmarked) {
    if (findRows(bytes, 0, race.rows)) return std::nullopt;
    // Written again only where rows of the race stand in the file from before: a race the run
    // taken up never wrote goes to the file once, whatever answers were changed before it.
    race.again = earlier.again && earlier.rows && findRows(bytes, 0, *earlier.rows);
    return race;
  }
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
  uint64_t at = 0;
  FileError error = noted ? FileError() : notedSize(race, at);
  if (!error && !noted) noteWrite(race, at);
  if (!error && race.cutTo) {
    error = whenFree(race.race, [&] { return file_->cutBack(*race.cutTo); });
  }
  Rewrite rewrite;
  if (!error && race.stale) {
    error = whenFree(race.race, [&] {
      rewrite = file_->replace(race.stale->start, race.staleBytes, race.rows);
      return rewrite.error;
    });
  }
  if (!error && !rewrite.replaced) error = appendRows(race.race, race.rows);
  if (error) return failed(race.race, error);
  rowsWritten_ = true;
  // The rows are in FILE: marked written, so that no later run writes them again.
  if (rewrite.unconfirmed) unconfirmed(race.race, rewrite.unconfirmed);
  if (race.again) writtenAgain(race.race, rewrite);
  listener_.written(race.table);
}

void ResultsFile::runEnds() {
  if (file_ == nullptr || rowsWritten_) return;
  notRemoved_ = unusedFileLeft(*file_, path_);
  if (!notRemoved_.empty()) listener_.notice(notice());
}

std::string unusedFileLeft(AppendFile& file, const std::string& path) {
  FileError error = file.removeIfUnused();
  if (!error) return {};
  return "gallopometer: the empty file " + path + " this run made was left (" + error.message() +
         ")";
}

// The header goes first into a file still empty.
FileError ResultsFile::appendRows(int16_t race, const std::string& rows) {
  return whenFree(race, [&] {
    bool empty = false;
    if (FileError error = unread(file_->isEmpty(empty))) return error;
    return file_->append(empty ? resultsCsvHeader() + rows : rows);
  });
}

FileError ResultsFile::whenFree(int16_t race, const std::function<FileError()>& step) {
  FileError error = step();
  if (!heldElsewhere(error)) return error;
  while (heldElsewhere(error)) {
    if (!listener_.waitForFile(race)) {
      error = FileError::because("", "another program holds it");
      break;
    }
    error = step();
  }
  listener_.fileWaited();
  return error;
}

void ResultsFile::failed(int16_t race, const FileError& error) {
  failedRaces_.push_back(race);
  failure_ = error.message();
  listener_.notice(notice());
}

void ResultsFile::unconfirmed(int16_t race, const FileError& error) {
  unconfirmedRaces_.push_back(race);
  unconfirmed_ = error.message();
  listener_.notice(notice());
}

// Rows written again are noted as going in place of their earlier rows where those stand to be
// replaced, else below them.
void ResultsFile::noteWrite(const Write& race, uint64_t at) {
  RowsWrite how = !race.again  ? RowsWrite::once
                  : race.stale ? RowsWrite::againInPlace
                               : RowsWrite::againBelow;
  listener_.writing(race.table, at, how);
}

void ResultsFile::writtenAgain(int16_t race, const Rewrite& rewrite) {
  (rewrite.replaced ? racesReplaced_ : racesAdded_).push_back(race);
  if (rewrite.noRoom) noRoom_ = rewrite.noRoom.message();
  listener_.notice(notice());
}

// Where the rows will be looked for after a stop: where they begin.
FileError ResultsFile::notedSize(const Write& race, uint64_t& at) {
  if (race.stale || race.cutTo) {
    at = race.stale ? race.stale->start : *race.cutTo;
    return {};
  }
  return unread(file_->size(at));
}

FileError ResultsFile::whole(std::string& bytes) {
  uint64_t size = 0;
  FileError error = file_->size(size);
  if (!error) error = file_->readFrom(0, size, bytes);
  return unread(error);
}

std::string ResultsFile::notice() const {
  std::vector<std::string> lines;
  if (!failedRaces_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(failedRaces_) +
                    " could not be written to " + path_ + " (" + failure_ + ")");
  }
  if (!unconfirmedRaces_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(unconfirmedRaces_) +
                    " were written to " + path_ + ", but the disk did not confirm them (" +
                    unconfirmed_ + ")");
  }
  if (!racesReplaced_.empty()) {
    lines.push_back("gallopometer: the results of " + raceList(racesReplaced_) +
                    " were written to " + path_ +
                    " again, from the answers changed, in place of their earlier rows");
  }
  if (!racesAdded_.empty()) {
    lines.push_back(
        "gallopometer: the results of " + raceList(racesAdded_) + " were written to " + path_ +
        " again, from the answers changed; the earlier rows stand above them" +
        (noRoom_.empty() ? "" : " (no new file could be made beside it: " + noRoom_ + ")"));
  }
  if (!notRemoved_.empty()) lines.push_back(notRemoved_);
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}
