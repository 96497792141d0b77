#include "journal/journal_writer.h"

#include <string_view>
#include <utility>

bool JournalWriter::fail(std::string why) {
  keeping_ = false;
  failure_ = std::move(why);
  return false;
}

void JournalWriter::noteLine(KeyUse use) {
  if (use == KeyUse::wait) return;
  if (!inLine_) lineStart_ = size_;
  inLine_ = use == KeyUse::typed;
  if (!inLine_) lastAnswerStart_ = lineStart_;
}

bool JournalWriter::start(const JournalHeader& header) {
  std::string text = encodeHeader(header);
  failure_ = folder_.create(text, !header.continues.empty());
  keeping_ = failure_.empty();
  made_ = keeping_;
  size_ = keeping_ ? text.size() : 0;
  return keeping_;
}

bool JournalWriter::write(const std::string& records, bool durable) {
  gathered_ += records;
  if (!durable) return true;
  std::string why = gathered_.empty() ? std::string() : folder_.append(gathered_);
  gathered_.clear();
  if (why.empty()) why = folder_.sync();
  return why.empty() ? true : fail(why);
}

bool JournalWriter::noteKey(TakenKey taken, bool durable) {
  if (!keeping_) return false;
  std::string record = encodeKey(taken);
  noteLine(taken.use);
  size_ += record.size();
  if (taken.use != KeyUse::typed || !durable) return write(record, durable);
  // A key typed into an answer is written at once, and on the disk with the answer.
  std::string why = folder_.append(gathered_ + record);
  gathered_.clear();
  return why.empty() ? true : fail(why);
}

// The marks of one step in one write, so that a stop leaves all of them or none but a cut.
bool JournalWriter::noteMarks(const std::vector<JournalRecord>& marks, bool durable) {
  if (!keeping_) return false;
  std::string records;
  for (JournalRecord mark : marks) records += encodeRecord(mark);
  size_ += records.size();
  return write(records, durable);
}

bool JournalWriter::noteResultsBegun(int table, uint64_t fileSize, RowsWrite how, bool durable) {
  return noteMarks(resultsBegunMarks(table, fileSize, how), durable);
}

bool JournalWriter::noteResultsWritten(int table, bool durable) {
  return noteMarks({resultsMark(table)}, durable);
}

bool JournalWriter::dropLastAnswer() {
  if (!keeping_) return false;
  uint64_t cut = inLine_ ? lineStart_ : lastAnswerStart_;
  if (cut == 0) return true;
  std::string why = gathered_.empty() ? std::string() : folder_.append(gathered_);
  gathered_.clear();
  if (why.empty()) why = folder_.cutTo(cut);
  if (why.empty()) why = folder_.sync();
  if (!why.empty()) return fail(why);
  size_ = cut;
  inLine_ = false;
  return true;
}

bool JournalWriter::replaceTaken() {
  // The journal taken up goes only once this run's holds the same card on the disk under its
  // name: a stop at any moment leaves the one or the other to take up, whole.
  if (!keeping_ || !write({}, true)) return false;
  std::string why = folder_.settle();
  if (why.empty()) why = folder_.sync();
  if (!why.empty()) return fail(why);
  folder_.removeTaken();
  return true;
}

void JournalWriter::end(bool finished) {
  if (made_ && finished && keeping_ && write({}, true)) {
    folder_.finishOwn();
  } else if (made_) {
    folder_.removeOwn();
  }
  made_ = false;
  keeping_ = false;
}

std::string JournalWriter::notKeptNotice() const {
  std::string_view what =
      size_ == 0 ? "nothing of this card could" : "the rest of this card could not";
  return "gallopometer: " + std::string(what) + " be kept (" + failure_ + ")";
}

std::string keptNotice() {
  return "gallopometer: the card so far is kept; gallopometer --resume takes it up";
}
