#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "results/earlier_write.h"

// The bytes of a key journal: a short text header, then one record of four bytes for each key
// the program took, in order, and for each of the journal's own marks.

// The format journals are written in. Format 1 is still read: its records are read as today's.
constexpr int journalFormat = 2;

struct JournalHeader {
  int format = journalFormat;
  std::string program;    // the program's version, "1.3"
  std::string started;    // when the run started, UTC, "2026-12-22T15:26:07Z"
  std::string continues;  // the file name of the journal this run took up, if any
  std::string results;    // the absolute path of the run's results file, if any
};

constexpr std::size_t journalRecordSize = 4;

// What a record holds: a key the program took, in the use it took it in, or a mark, each fact
// a record of its own, at that place among the keys: that a race's results are being written to
// the results file (the table's mark, then the file's size before in four marks of 16 bits,
// high first), that they are written again in place of their earlier rows or below them, and
// that they were written. The values are the record's first byte.
enum class RecordKind : uint8_t {
  wait = 'w',
  typed = 't',
  answered = 'a',
  resultsWritten = 'r',
  resultsBegun = 'b',
  resultsAt = 'o',
  resultsInPlace = 'p',  // since format 2
  resultsBelow = 'f',    // since format 2
};

struct JournalRecord {
  Key key;  // a mark's two bytes
  RecordKind kind = RecordKind::wait;
  friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

JournalRecord recordOf(TakenKey taken);
bool isMark(RecordKind kind);

std::string encodeHeader(const JournalHeader& header);
std::string encodeRecord(JournalRecord record);
std::string encodeKey(TakenKey taken);

enum class JournalVerdict { whole, otherVersion, damaged };

// A journal as read: everything up to its last whole record, or why it cannot be used. A record
// cut short at the end (a write that power loss stopped half-way) is left out, and so are zero
// bytes at the end with the record they start in (a file system's cut); any other fault refuses
// the whole journal.
struct JournalContents {
  JournalVerdict verdict = JournalVerdict::damaged;
  JournalHeader header;
  std::vector<JournalRecord> records;
  std::string fault;  // what is wrong, for the message
};

JournalContents readJournal(std::string_view bytes);

// A mark that the card's `table`th results table (from 1) was written to the results file.
JournalRecord resultsMark(int table);
// The marks that the card's `table`th results are being written, `how`, to a file of `fileSize`
// bytes: one write's worth, rows written again so marked first, so that a write cut short never
// leaves the write begun without it.
std::vector<JournalRecord> resultsBegunMarks(int table, uint64_t fileSize, RowsWrite how);

struct BegunWrite {
  int table = 0;
  uint64_t fileSize = 0;  // the results file's size before the write
  friend bool operator==(const BegunWrite&, const BegunWrite&) = default;
};
struct TableWrittenAgain {
  int table = 0;
  RowsWrite how = RowsWrite::once;
  friend bool operator==(const TableWrittenAgain&, const TableWrittenAgain&) = default;
};
// What the marks say of the results tables, each list in the order marked.
struct ResultsMarks {
  std::vector<int> written;  // the tables marked written
  std::vector<BegunWrite> begun;
  std::vector<TableWrittenAgain> again;
};
ResultsMarks resultsMarksIn(const std::vector<JournalRecord>& records);
// The keys alone, without the marks.
std::vector<TakenKey> keysOnly(const std::vector<JournalRecord>& records);

// A key typed into an answer line or the Enter that took it.
bool inLineUse(KeyUse use);
// Where one answer's keys are: its first key, and the key after its Enter.
struct AnswerKeys {
  std::size_t start;
  std::size_t after;
};
// The answers Enter took, in order.
std::vector<AnswerKeys> answerKeys(const std::vector<TakenKey>& keys);

// The records without the last `answers` answers taken by Enter (and every record after the
// first of them), so that the run stands at the question of the first one dropped with its line
// empty.
std::vector<JournalRecord> withoutLastAnswers(const std::vector<JournalRecord>& records,
                                              int answers);
