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
  failure_ = folder_.create(text);
  keeping_ = failure_.empty();
  size_ = keeping_ ? text.size() : 0;
  return keeping_;
}

bool JournalWriter::noteKey(TakenKey taken, bool durable) {
  if (!keeping_) return false;
  std::string record = encodeKey(taken);
  if (std::string why = folder_.append(record); !why.empty()) return fail(why);
  noteLine(taken.use);
  size_ += record.size();
  if (taken.use == KeyUse::typed || !durable) return true;
  if (std::string why = folder_.sync(); !why.empty()) return fail(why);
  return true;
}

bool JournalWriter::noteResultsWritten(bool durable) {
  if (!keeping_) return false;
  std::string record = encodeKey({Key{}, KeyUse::resultsWritten});
  std::string why = folder_.append(record);
  if (why.empty() && durable) why = folder_.sync();
  if (!why.empty()) return fail(why);
  size_ += record.size();
  return true;
}

bool JournalWriter::dropLastAnswer() {
  if (!keeping_) return false;
  uint64_t cut = inLine_ ? lineStart_ : lastAnswerStart_;
  if (cut == 0) return true;
  std::string why = folder_.cutTo(cut);
  if (why.empty()) why = folder_.sync();
  if (!why.empty()) return fail(why);
  size_ = cut;
  inLine_ = false;
  return true;
}

bool JournalWriter::replaceTaken() {
  // The journal taken up goes only once this run's holds the same card on the disk.
  if (!keeping_) return false;
  if (std::string why = folder_.sync(); !why.empty()) return fail(why);
  folder_.removeTaken();
  return true;
}

void JournalWriter::end() {
  if (keeping_) folder_.removeOwn();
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
