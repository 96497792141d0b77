#include "journal/journal_format.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view magicLine = "gallopometer key journal";
// Room for a results file's path of PATH_MAX bytes, each written as three.
constexpr std::size_t longestHeader = 16384;
// With the mask, a record of four zero bytes fails its check: 0 ^ 0 ^ 0 ^ 0xA5 is 0xA5, not 0. The
// zero tail handling in readKeys depends on this.
constexpr uint8_t checkMask = 0xA5;

// An XOR of the other three bytes, so a change to any single byte of a record shows up as a
// mismatch.
uint8_t checkByte(uint8_t use, Key key) { return use ^ key.code ^ key.scan ^ checkMask; }

// Each kind of record and the first format that has it.
struct KindInFormat {
  RecordKind kind;
  int since;
};
constexpr KindInFormat recordKinds[] = {
    {RecordKind::wait, 1},           {RecordKind::typed, 1},        {RecordKind::answered, 1},
    {RecordKind::resultsWritten, 1}, {RecordKind::resultsBegun, 1}, {RecordKind::resultsAt, 1},
    {RecordKind::resultsInPlace, 2}, {RecordKind::resultsBelow, 2},
};

bool isKind(uint8_t byte, int format) {
  return std::ranges::any_of(recordKinds, [&](KindInFormat known) {
    return static_cast<uint8_t>(known.kind) == byte && known.since <= format;
  });
}

// The kinds of the marks that rows are written again, by how.
constexpr std::pair<RowsWrite, RecordKind> againKinds[] = {
    {RowsWrite::againInPlace, RecordKind::resultsInPlace},
    {RowsWrite::againBelow, RecordKind::resultsBelow},
};

// Undoes resultsMark: code 1 and scan 44 give 1 * 256 + 44 = 300.
int tableOf(Key mark) { return mark.code << 8 | mark.scan; }

// The use a key's record was taken in; none for a mark.
std::optional<KeyUse> useOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::wait:
      return KeyUse::wait;
    case RecordKind::typed:
      return KeyUse::typed;
    case RecordKind::answered:
      return KeyUse::answered;
    case RecordKind::resultsWritten:
    case RecordKind::resultsBegun:
    case RecordKind::resultsAt:
    case RecordKind::resultsInPlace:
    case RecordKind::resultsBelow:
      break;
  }
  return std::nullopt;
}

std::optional<KeyUse> useOf(const JournalRecord& record) { return useOf(record.kind); }
std::optional<KeyUse> useOf(const TakenKey& taken) { return taken.use; }

bool inLine(std::optional<KeyUse> use) { return use && inLineUse(*use); }

// Keys the program can take in that use: a character, or a scan code; Ctrl+Break is never
// taken, Ctrl+C in a line stops the program instead, and only Enter takes an answer.
bool fitsKind(Key key, RecordKind kind) {
  std::optional<KeyUse> use = useOf(kind);
  if (!use) return true;
  bool character = key.code != 0 && key.scan == 0;
  bool special = key.code == 0 && key.scan != 0 && key.scan != scan::ctrlBreak;
  if (!character && !special) return false;
  bool enter = key == charKey(keycode::enter);
  switch (*use) {
    case KeyUse::wait:
      return true;
    case KeyUse::typed:
      return !enter && key != charKey(keycode::ctrlC);
    case KeyUse::answered:
      return enter;
  }
  return false;
}

// The answers Enter took among keys or records, marks passed over.
template <typename Record>
std::vector<AnswerKeys> answersIn(const std::vector<Record>& records) {
  std::vector<AnswerKeys> answers;
  std::size_t start = 0;
  bool typing = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::optional<KeyUse> use = useOf(records[i]);
    if (!inLine(use)) continue;
    if (!typing) start = i;
    typing = use == KeyUse::typed;
    if (!typing) answers.push_back({start, i + 1});
  }
  return answers;
}

// Splits "name value" header lines off the front of `rest`.
bool takeLine(std::string_view& rest, std::string_view& line) {
  // Without a newline the line counts as cut off and `rest` stays as it was. A header longer than
  // longestHeader ends up here too.
  std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return false;
  line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return true;
}

bool takeField(std::string_view& rest, std::string_view name, std::string_view& value) {
  std::string_view line;
  if (!takeLine(rest, line) || line.substr(0, name.size()) != name) return false;
  line.remove_prefix(name.size());
  // The blank must follow the name directly, so a longer name that merely begins with `name` is
  // not taken for it.
  if (line.empty() || line.front() != ' ') return false;
  value = line.substr(1);
  return true;
}

// Header values that may hold any byte (a path) are written with every byte outside '!'..'~',
// and '%', as %XX.
std::string percentEncoded(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : text) {
    // Through uint8_t a byte from 0x80 up stays positive, which the comparisons and the index into
    // `hex` need. "a b%" becomes "a%20b%25", and a newline in a path cannot end the header line
    // early.
    auto byte = static_cast<uint8_t>(c);
    if (byte > ' ' && byte < 0x7F && byte != '%') {
      encoded.push_back(c);
      continue;
    }
    encoded += {'%', hex[byte >> 4], hex[byte & 15]};
  }
  return encoded;
}

bool percentDecoded(std::string_view text, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    unsigned byte = 0;
    if (i + 2 >= text.size()) return false;
    auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
    // Both characters must be hex digits: "%4G" stops after one digit and is refused.
    if (error != std::errc() || end != text.data() + i + 3) return false;
    decoded.push_back(static_cast<char>(byte));
    i += 2;
  }
  return true;
}

bool isPlainText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '!' || c > '~') return false;
  }
  return true;
}

JournalContents refused(JournalVerdict verdict, std::string fault) {
  JournalContents contents;
  contents.verdict = verdict;
  contents.fault = std::move(fault);
  return contents;
}

// The fields a header may have after its start, up to the empty line that ends it.
bool readOptionalFields(std::string_view& rest, JournalHeader& header) {
  // Only the empty line ends the header well; running out of lines is a fault. The fields may come
  // in either order, and a repeated one replaces the earlier value. An unknown name or an empty
  // value refuses the header, which is why encodeHeader leaves empty fields out.
  for (std::string_view line; takeLine(rest, line);) {
    if (line.empty()) return true;
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    std::string_view name = line.substr(0, blank);
    std::string_view value = line.substr(blank + 1);
    std::string* field = name == "continues" ? &header.continues
                         : name == "results" ? &header.results
                                             : nullptr;
    if (field == nullptr || !isPlainText(value) || !percentDecoded(value, *field)) return false;
  }
  return false;
}

// The header, or a fault. The format line comes first so that a later format may change the rest.
bool readHeader(std::string_view& rest, JournalContents& contents) {
  std::string_view line;
  std::string_view format;
  std::string_view program;
  std::string_view started;
  if (!takeLine(rest, line) || line != magicLine) {
    contents.fault = "it is not a key journal";
    return false;
  }
  int number = 0;
  if (!takeField(rest, "format", format) ||
      std::from_chars(format.data(), format.data() + format.size(), number).ptr !=
          format.data() + format.size() ||
      number < 1) {
    contents.fault = "its header is damaged";
    return false;
  }
  contents.header.format = number;
  if (number > journalFormat) {
    contents.verdict = JournalVerdict::otherVersion;
    return false;
  }
  if (!takeField(rest, "program", program) || !isPlainText(program) ||
      !takeField(rest, "started", started) || !isPlainText(started) ||
      !readOptionalFields(rest, contents.header)) {
    contents.fault = "its header is damaged";
    return false;
  }
  contents.header.program = std::string(program);
  contents.header.started = std::string(started);
  return true;
}

// Where the zero bytes at the end begin: some file systems leave them after a power loss, in
// place of what was written last. No record is all zeros.
std::size_t zeroTailStart(std::string_view rest) {
  std::size_t end = rest.find_last_not_of('\0');
  return end == std::string_view::npos ? 0 : end + 1;
}

bool readKeys(std::string_view rest, JournalContents& contents) {
  int format = contents.header.format;
  std::size_t whole = rest.size() / journalRecordSize;
  // The record the zero tail starts in, a last key with a zero check byte being whole.
  std::size_t cutRecord = zeroTailStart(rest) / journalRecordSize;
  contents.records.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(rest.data() + i * journalRecordSize);
    Key key{record[1], record[2]};
    if (!isKind(record[0], format) || record[3] != checkByte(record[0], key) ||
        !fitsKind(key, static_cast<RecordKind>(record[0]))) {
      if (i >= cutRecord) return true;
      contents.records.clear();
      contents.fault = "its key " + std::to_string(i + 1) + " is damaged";
      return false;
    }
    contents.records.push_back({key, static_cast<RecordKind>(record[0])});
  }
  return true;
}

JournalRecord markOf(RecordKind kind, int value) {
  return {Key{static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)}, kind};
}

constexpr std::size_t begunWriteRecords = 5;

// The write begun at records[i], where a whole one stands there: the table's mark and the four
// parts of the file's size.
std::optional<BegunWrite> begunWriteAt(const std::vector<JournalRecord>& records, std::size_t i) {
  if (i + begunWriteRecords > records.size() || records[i].kind != RecordKind::resultsBegun) {
    return std::nullopt;
  }
  uint64_t size = 0;
  for (std::size_t part = 1; part < begunWriteRecords; ++part) {
    if (records[i + part].kind != RecordKind::resultsAt) return std::nullopt;
    size = size << 16 | static_cast<uint64_t>(tableOf(records[i + part].key));
  }
  return BegunWrite{tableOf(records[i].key), size};
}

// Format 1 said two facts by where marks stand. The written marks of its first version named
// no table: each stands for the table after the one marked before it. And rows written again
// were noted as two writes begun one right after the other, the second at the rows' place, the
// first at the same place where they went in place of their earlier rows, else elsewhere: the
// second stands, told how by a mark of its own.
std::vector<JournalRecord> fromFormat1(const std::vector<JournalRecord>& records) {
  std::vector<JournalRecord> read;
  read.reserve(records.size());
  int lastMarked = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind == RecordKind::resultsWritten) {
      int named = tableOf(records[i].key);
      lastMarked = named != 0 ? named : lastMarked + 1;
      read.push_back(resultsMark(lastMarked));
      continue;
    }
    std::optional<BegunWrite> first = begunWriteAt(records, i);
    std::optional<BegunWrite> second = begunWriteAt(records, i + begunWriteRecords);
    if (!first || !second || first->table != second->table) {
      read.push_back(records[i]);
      continue;
    }
    bool inPlace = first->fileSize == second->fileSize;
    read.push_back(
        markOf(inPlace ? RecordKind::resultsInPlace : RecordKind::resultsBelow, first->table));
    i += begunWriteRecords - 1;
  }
  return read;
}

}  // namespace

JournalRecord recordOf(TakenKey taken) {
  switch (taken.use) {
    case KeyUse::wait:
      return {taken.key, RecordKind::wait};
    case KeyUse::typed:
      return {taken.key, RecordKind::typed};
    case KeyUse::answered:
      return {taken.key, RecordKind::answered};
  }
  return {taken.key, RecordKind::wait};
}

bool isMark(RecordKind kind) { return !useOf(kind); }

// `program` and `started` are written unencoded, so they must be nonempty and free of blanks and
// control characters, or readJournal refuses the result.
std::string encodeHeader(const JournalHeader& header) {
  std::string text = std::string(magicLine) + "\nformat " + std::to_string(header.format) +
                     "\nprogram " + header.program + "\nstarted " + header.started + "\n";
  if (!header.continues.empty()) text += "continues " + percentEncoded(header.continues) + "\n";
  if (!header.results.empty()) text += "results " + percentEncoded(header.results) + "\n";
  return text + "\n";
}

std::string encodeRecord(JournalRecord record) {
  auto kind = static_cast<uint8_t>(record.kind);
  return {static_cast<char>(kind), static_cast<char>(record.key.code),
          static_cast<char>(record.key.scan), static_cast<char>(checkByte(kind, record.key))};
}

std::string encodeKey(TakenKey taken) { return encodeRecord(recordOf(taken)); }

JournalContents readJournal(std::string_view bytes) {
  if (bytes.empty()) return refused(JournalVerdict::damaged, "it is empty");
  JournalContents contents;
  std::string_view rest = bytes.substr(0, std::min(bytes.size(), longestHeader));
  std::size_t headerStart = rest.size();
  if (!readHeader(rest, contents)) return contents;
  std::string_view keys = bytes.substr(headerStart - rest.size());
  if (!readKeys(keys, contents)) return contents;
  if (contents.header.format == 1) contents.records = fromFormat1(contents.records);
  contents.verdict = JournalVerdict::whole;
  return contents;
}

// The table rides in the mark's two key bytes, high byte first.
JournalRecord resultsMark(int table) { return markOf(RecordKind::resultsWritten, table); }

std::vector<JournalRecord> resultsBegunMarks(int table, uint64_t fileSize, RowsWrite how) {
  std::vector<JournalRecord> marks;
  for (auto [again, kind] : againKinds) {
    if (again == how) marks.push_back(markOf(kind, table));
  }
  marks.push_back(markOf(RecordKind::resultsBegun, table));
  for (int shift = 48; shift >= 0; shift -= 16) {
    marks.push_back(markOf(RecordKind::resultsAt, static_cast<int>((fileSize >> shift) & 0xFFFF)));
  }
  return marks;
}

ResultsMarks resultsMarksIn(const std::vector<JournalRecord>& records) {
  ResultsMarks marks;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const JournalRecord& record = records[i];
    if (record.kind == RecordKind::resultsWritten) marks.written.push_back(tableOf(record.key));
    if (std::optional<BegunWrite> begun = begunWriteAt(records, i)) marks.begun.push_back(*begun);
    for (auto [how, kind] : againKinds) {
      if (record.kind == kind) marks.again.push_back({tableOf(record.key), how});
    }
  }
  return marks;
}

std::vector<TakenKey> keysOnly(const std::vector<JournalRecord>& records) {
  std::vector<TakenKey> only;
  for (const JournalRecord& record : records) {
    if (std::optional<KeyUse> use = useOf(record.kind)) only.push_back({record.key, *use});
  }
  return only;
}

bool inLineUse(KeyUse use) { return use == KeyUse::typed || use == KeyUse::answered; }

std::vector<AnswerKeys> answerKeys(const std::vector<TakenKey>& keys) { return answersIn(keys); }

std::vector<JournalRecord> withoutLastAnswers(const std::vector<JournalRecord>& records,
                                              int answers) {
  if (answers <= 0) return records;
  std::vector<AnswerKeys> taken = answersIn(records);
  std::size_t cut = 0;
  if (static_cast<std::size_t>(answers) < taken.size()) {
    cut = taken[taken.size() - static_cast<std::size_t>(answers)].start;
  } else {
    // More than were taken: back to the first question, whatever was typed into it.
    while (cut < records.size() && !inLine(useOf(records[cut]))) ++cut;
  }
  return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(cut)};
}
