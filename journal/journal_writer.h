#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/key.h"
#include "journal/journal_format.h"
#include "journal/journals.h"

// This run's journal: every key the program takes, written at once, and on the disk before the
// next screen when it takes an answer or ends a key wait. A write that fails ends the keeping:
// the journal then holds the card up to that key, and failure() says why.
class JournalWriter {
 public:
  explicit JournalWriter(Journals& folder) : folder_(folder) {}

  // Makes the journal; false when none can be kept. A journal that continues another is
  // provisional until replaceTaken.
  bool start(const JournalHeader& header);
  // Each of these returns false when the keeping stopped at this step.
  // `durable`: on the disk before the next screen. Keys and marks that are not (a replay's) are
  // gathered and written with the next that is, or when the replay is over: a replay is put on
  // the disk in one write.
  bool noteKey(TakenKey taken, bool durable);
  // The card's `table`th results are about to be written, `how`, to a results file of `fileSize`
  // bytes, and then are in it; each on the disk at once when `durable`.
  bool noteResultsBegun(int table, uint64_t fileSize, RowsWrite how, bool durable);
  bool noteResultsWritten(int table, bool durable);
  // What is gathered is written and put on the disk.
  bool flush() { return keeping_ && write({}, true); }
  // The last answer taken (or the one being typed) is cut off again.
  bool dropLastAnswer();
  // This run's journal is put on the disk, then the journal it continues removed.
  bool replaceTaken();
  // The end of the journal: at the normal end (`finished`) a journal kept whole goes to the
  // finished cards; otherwise, and where its keeping stopped part-way, it is removed.
  void end(bool finished);

  bool keeping() const { return keeping_; }
  // Whether the journal was made, kept to the end or not, and why its keeping stopped.
  bool made() const { return made_; }
  const std::string& failure() const { return failure_; }
  // Why nothing, or nothing more, is kept.
  std::string notKeptNotice() const;

 private:
  bool fail(std::string why);
  bool noteMarks(const std::vector<JournalRecord>& marks, bool durable);
  // Writes `records` after what is gathered, and puts them on the disk when `durable`.
  bool write(const std::string& records, bool durable);
  void noteLine(KeyUse use);

  Journals& folder_;
  bool made_ = false;  // the journal is there, kept to the end or not
  bool keeping_ = false;
  std::string failure_;
  uint64_t size_ = 0;  // the bytes written or gathered
  std::string gathered_;
  uint64_t lineStart_ = 0;
  uint64_t lastAnswerStart_ = 0;
  bool inLine_ = false;
};

// What the user is told once the terminal is given back after an end that keeps the journal.
std::string keptNotice();
