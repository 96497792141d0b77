/*
 * Hands out recorded keys from a window over keys_, from handedOut_ up to end_, and checks that
 * each is taken in its recorded use. nextKey gives a key, and questionAsked and fits then report
 * what the program did with it, which moves the phase on. With a changed answer the window first
 * ends where that answer starts, and reopens behind it once the keyboard has given it.
 */
#include "journal/replay.h"

#include <algorithm>
#include <utility>

// marksInWhole_ is read from the member whole_, as the parameter is already moved from; whole_
// must stay declared before it.
Replay::Replay(Source source, const std::vector<JournalRecord>& records,
               std::vector<JournalRecord> whole)
    : source_(std::move(source)),
      keys_(keysOnly(records)),
      whole_(std::move(whole)),
      marks_(resultsMarksIn(records)),
      marksInWhole_(resultsMarksIn(whole_)),
      end_(keys_.size()),
      over_(false) {}

Replay Replay::wholeCard() const { return whole_.empty() ? *this : Replay(source_, whole_); }

namespace {

// What `marks` say of the table: marked written, or its write begun (with the file's size then,
// and how, from the last marks of it), or nothing.
EarlierWrite markedOf(const ResultsMarks& marks, int table) {
  EarlierWrite earlier{EarlierWrite::unmarked, false, {}, {}, RowsWrite::once};
  for (const BegunWrite& write : marks.begun) {
    if (write.table == table) earlier.fileSize = write.fileSize;
  }
  for (const TableWrittenAgain& again : marks.again) {
    if (again.table == table) earlier.writtenAs = again.how;
  }
  if (earlier.fileSize) earlier.kind = EarlierWrite::begun;
  // Looked at last, so that a table with both marks counts as written.
  if (std::ranges::find(marks.written, table) != marks.written.end()) {
    earlier.kind = EarlierWrite::written;
  }
  return earlier;
}

}  // namespace

// A write noted begun whose mark is missing, or whose mark came after answers dropped, stands
// as begun: whether its rows are in the file is for the file to tell.
EarlierWrite Replay::earlierWrite(int table, std::string_view rows) const {
  if (source_.path.empty()) return {};
  EarlierWrite earlier = markedOf(marks_, table);
  bool dropped = false;
  // Marks found only among the whole records went with the dropped answers, so the table is due to
  // be written again.
  if (earlier.kind == EarlierWrite::unmarked) {
    earlier = markedOf(marksInWhole_, table);
    earlier.writtenAs = RowsWrite::once;
    dropped = earlier.kind != EarlierWrite::unmarked;
  }
  earlier.again = dropped || resultsChanged(table, rows);
  earlier.rows = earlierRows(table);
  // No rows known and nothing changed: the same keys made the rows shown now, so these stand for
  // the earlier ones.
  if (!earlier.rows && !earlier.again) earlier.rows = std::string(rows);
  return earlier;
}

std::optional<std::string> Replay::earlierRows(int table) const {
  auto index = static_cast<std::size_t>(table - 1);
  if (table < 1 || index >= tables_.size()) return std::nullopt;
  return tables_[index];
}

int Replay::answerCount() const { return static_cast<int>(answerKeys(keys_).size()); }

void Replay::changeAnswer(int answer, const std::vector<SourcedAnswer>& answers,
                          std::vector<std::string> tables, std::vector<PrintedCopy> printed) {
  std::vector<AnswerKeys> keys = answerKeys(keys_);
  const AnswerKeys& changed = keys.at(static_cast<std::size_t>(answer - 1));
  // Changing answer 2 of 5 leaves answers 3 to 5 in later_; keys go out up to the start of answer
  // 2. handedOut_ is not reset, so this has to come before keys are handed out.
  auto after = std::min(answers.size(), static_cast<std::size_t>(answer));
  later_ = AnswerSource(std::vector<SourcedAnswer>(
      answers.begin() + static_cast<std::ptrdiff_t>(after), answers.end()));
  tables_ = std::move(tables);
  printed_ = std::move(printed);
  changed_ = true;
  resumeAt_ = changed.after;
  end_ = changed.start;
  phase_ = end_ == 0 ? Phase::typingChange : Phase::beforeChange;
}

bool Replay::keysLeft() const { return phase_ != Phase::typingChange && handedOut_ < end_; }

bool Replay::resultsChanged(int table, std::string_view rows) const {
  auto index = static_cast<std::size_t>(table - 1);
  // A table the earlier run did not reach counts as changed.
  return changed_ && (index >= tables_.size() || tables_[index] != rows);
}

std::optional<Key> Replay::nextKey() {
  if (!keysLeft()) return std::nullopt;
  const TakenKey& taken = keys_[handedOut_];
  // A key the earlier run took into a line does not end a key wait of the changed card.
  if (phase_ == Phase::afterChange && !inLine_ && taken.use != KeyUse::wait) {
    stop();
    return std::nullopt;
  }
  ++handedOut_;
  expectedUse_ = taken.use;
  if (phase_ == Phase::beforeChange && handedOut_ == end_) phase_ = Phase::typingChange;
  return taken.key;
}

void Replay::questionAsked(const QuestionId& id, std::string_view question) {
  inLine_ = true;
  if (phase_ != Phase::afterChange || !keysLeft()) return;
  // A known question is not enough: if the next key was taken at a key wait, the earlier run had
  // no line here.
  bool sameQuestion = later_.answerFor(id, question).has_value();
  if (!sameQuestion || !inLineUse(keys_[handedOut_].use)) stop();
}

void Replay::answerTaken(bool fromKeyboard) {
  inLine_ = false;
  if (phase_ != Phase::typingChange || !fromKeyboard) return;
  phase_ = Phase::afterChange;
  handedOut_ = resumeAt_;
  end_ = keys_.size();
}

bool Replay::fits(KeyUse use) {
  // Has to come before the reset below: an empty expectedUse_ means a keyboard key. The recorded
  // Enter just before the changed answer still has it set, so it does not pass for that answer.
  if (use == KeyUse::answered) answerTaken(!expectedUse_);
  if (!expectedUse_) return true;
  bool fits = *expectedUse_ == use;
  expectedUse_.reset();
  return fits;
}

bool Replay::finish() {
  // While the changed answer is typed the replay is only paused, since later answers may follow.
  if (over_ || phase_ == Phase::typingChange) return false;
  over_ = true;
  return true;
}

std::string Replay::refusedMessage() const {
  return "gallopometer: the journal " + source_.path +
         " does not fit this program's questions; nothing was replayed";
}
