#pragma once

#include <cstdint>
#include <string>

#include "console/key.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"

// This run's journal: every key the program takes, written at once, and on the disk before the
// next screen when it takes an answer or ends a key wait. A write that fails ends the keeping:
// the journal then holds the card up to that key, and failure() says why.
class JournalWriter {
 public:
  explicit JournalWriter(JournalFolder& folder) : folder_(folder) {}

  // Makes the journal; false when none can be kept.
  bool start(const JournalHeader& header);
  // Each of these returns false when the keeping stopped at this step.
  // `durable`: on the disk before the next screen (a replay is put there once, at its end).
  bool noteKey(TakenKey taken, bool durable);
  // A race's results are in the results file; on the disk at once when `durable`.
  bool noteResultsWritten(bool durable);
  // The last answer taken (or the one being typed) is cut off again.
  bool dropLastAnswer();
  // This run's journal is put on the disk, then the journal it continues removed.
  bool replaceTaken();
  // The normal end: the journal is removed.
  void end();

  bool keeping() const { return keeping_; }
  // Why nothing, or nothing more, is kept.
  std::string notKeptNotice() const;

 private:
  bool fail(std::string why);
  void noteLine(KeyUse use);

  JournalFolder& folder_;
  bool keeping_ = false;
  std::string failure_;
  uint64_t size_ = 0;  // the bytes written
  uint64_t lineStart_ = 0;
  uint64_t lastAnswerStart_ = 0;
  bool inLine_ = false;
};

// What the user is told once the terminal is given back after an end that keeps the journal.
std::string keptNotice();
