/*
 * Writes a key journal as bytes, reads it back, and works out answers and results marks from the
 * keys it gave. Reading goes through the header first and then the fixed-size records behind it,
 * filling one JournalContents whose verdict starts as damaged and becomes whole only after both
 * parts pass. Marks travel in the same records as keys, with a 16-bit number in the two key bytes,
 * so code that wants real keys has to filter on the use. The functions keep no state between
 * calls.
 */
#include "journal/journal_format.h"

#include <charconv>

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

bool isUse(uint8_t byte) {
  return byte == static_cast<uint8_t>(KeyUse::wait) ||
         byte == static_cast<uint8_t>(KeyUse::typed) ||
         byte == static_cast<uint8_t>(KeyUse::answered) ||
         byte == static_cast<uint8_t>(KeyUse::resultsWritten) ||
         byte == static_cast<uint8_t>(KeyUse::resultsBegun) ||
         byte == static_cast<uint8_t>(KeyUse::resultsAt);
}

bool isMark(KeyUse use) {
  return use == KeyUse::resultsWritten || use == KeyUse::resultsBegun || use == KeyUse::resultsAt;
}

// Undoes resultsMark: code 1 and scan 44 give 1 * 256 + 44 = 300.
int tableOf(Key mark) { return mark.code << 8 | mark.scan; }

// Keys the program can take in that use: a character, or a scan code; Ctrl+Break is never
// taken, Ctrl+C in a line stops the program instead, and only Enter takes an answer.
bool fitsUse(Key key, KeyUse use) {
  // A mark's bytes are a number, so any pair is accepted, both zero included.
  if (isMark(use)) return true;
  bool character = key.code != 0 && key.scan == 0;
  bool special = key.code == 0 && key.scan != 0 && key.scan != scan::ctrlBreak;
  if (!character && !special) return false;
  bool enter = key == charKey(keycode::enter);
  switch (use) {
    case KeyUse::wait:
      return true;
    case KeyUse::typed:
      return !enter && key != charKey(keycode::ctrlC);
    case KeyUse::answered:
      return enter;
    case KeyUse::resultsWritten:
    case KeyUse::resultsBegun:
    case KeyUse::resultsAt:
      return false;
  }
  return false;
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
  // Starts at 0 because from_chars leaves it alone when there are no digits or the number
  // overflows; the test for less than 1 then catches both.
  int number = 0;
  if (!takeField(rest, "format", format) ||
      std::from_chars(format.data(), format.data() + format.size(), number).ptr !=
          format.data() + format.size() ||
      number < 1) {
    contents.fault = "its header is damaged";
    return false;
  }
  contents.header.format = number;
  if (number != journalFormat) {
    // No fault text is set here; the verdict alone tells the caller, and header.format holds the
    // number found.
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
  // The division drops a last record of fewer than four bytes.
  std::size_t whole = rest.size() / journalRecordSize;
  // The record the zero tail starts in, a last key with a zero check byte being whole.
  std::size_t cutRecord = zeroTailStart(rest) / journalRecordSize;
  contents.keys.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(rest.data() + i * journalRecordSize);
    Key key{record[1], record[2]};
    if (!isUse(record[0]) || record[3] != checkByte(record[0], key) ||
        !fitsUse(key, static_cast<KeyUse>(record[0]))) {
      // With 12 bytes whose last nonzero one is at index 8, the tail starts at 9 and cutRecord is
      // 2: a bad record 2 ends the reading with two keys kept, while a bad record 1 refuses the
      // journal. Without a zero tail cutRecord equals `whole`, so no bad record is excused.
      if (i >= cutRecord) return true;
      contents.keys.clear();
      contents.fault = "its key " + std::to_string(i + 1) + " is damaged";
      return false;
    }
    contents.keys.push_back({key, static_cast<KeyUse>(record[0])});
  }
  return true;
}

}  // namespace

// `program` and `started` are written unencoded, so they must be nonempty and free of blanks and
// control characters, or readJournal refuses the result.
std::string encodeHeader(const JournalHeader& header) {
  std::string text = std::string(magicLine) + "\nformat " + std::to_string(header.format) +
                     "\nprogram " + header.program + "\nstarted " + header.started + "\n";
  if (!header.continues.empty()) text += "continues " + percentEncoded(header.continues) + "\n";
  if (!header.results.empty()) text += "results " + percentEncoded(header.results) + "\n";
  return text + "\n";
}

std::string encodeKey(TakenKey taken) {
  auto use = static_cast<uint8_t>(taken.use);
  return {static_cast<char>(use), static_cast<char>(taken.key.code),
          static_cast<char>(taken.key.scan), static_cast<char>(checkByte(use, taken.key))};
}

JournalContents readJournal(std::string_view bytes) {
  if (bytes.empty()) return refused(JournalVerdict::damaged, "it is empty");
  JournalContents contents;
  std::string_view rest = bytes.substr(0, std::min(bytes.size(), longestHeader));
  std::size_t headerStart = rest.size();
  if (!readHeader(rest, contents)) return contents;
  // What readHeader took off `rest` is the header's length. The keys are cut from `bytes`, as
  // `rest` ends at longestHeader and a journal may be longer.
  std::string_view keys = bytes.substr(headerStart - rest.size());
  if (!readKeys(keys, contents)) return contents;
  contents.verdict = JournalVerdict::whole;
  return contents;
}

// The table rides in the mark's two key bytes, high byte first.
TakenKey resultsMark(int table) {
  // Table 300 becomes the bytes 1 and 44. Two bytes hold at most 65535, and 0 reads back as a mark
  // that names no table.
  return {Key{static_cast<uint8_t>(table >> 8), static_cast<uint8_t>(table & 0xFF)},
          KeyUse::resultsWritten};
}

std::vector<int> tablesMarkedIn(const std::vector<TakenKey>& keys) {
  std::vector<int> tables;
  for (const TakenKey& taken : keys) {
    if (taken.use != KeyUse::resultsWritten) continue;
    int named = tableOf(taken.key);
    // Marks of 0, 0, 5, 0 give the tables 1, 2, 5, 6.
    tables.push_back(named != 0 ? named : (tables.empty() ? 0 : tables.back()) + 1);
  }
  return tables;
}

std::vector<TakenKey> resultsBegunMarks(int table, uint64_t fileSize) {
  std::vector<TakenKey> marks = {{resultsMark(table).key, KeyUse::resultsBegun}};
  // The size goes out in four 16-bit parts, highest first: 70000 becomes 0, 0, 1, 4464.
  // writesBegunIn relies on this order and count.
  for (int shift = 48; shift >= 0; shift -= 16) {
    auto part = static_cast<int>((fileSize >> shift) & 0xFFFF);
    marks.push_back({resultsMark(part).key, KeyUse::resultsAt});
  }
  return marks;
}

std::vector<BegunWrite> writesBegunIn(const std::vector<TakenKey>& keys) {
  std::vector<BegunWrite> begun;
  // A begun mark counts only with its four size marks right behind it, so a group cut off at the
  // journal's end is skipped. Adding to `i` avoids the wrap that size() - 4 would have on a short
  // list.
  for (std::size_t i = 0; i + 4 < keys.size(); ++i) {
    if (keys[i].use != KeyUse::resultsBegun) continue;
    uint64_t size = 0;
    bool whole = true;
    for (std::size_t part = 1; part <= 4; ++part) {
      whole = whole && keys[i + part].use == KeyUse::resultsAt;
      size = size << 16 | static_cast<uint64_t>(tableOf(keys[i + part].key));
    }
    if (whole) begun.push_back({tableOf(keys[i].key), size});
  }
  return begun;
}

std::vector<TakenKey> keysOnly(const std::vector<TakenKey>& keys) {
  std::vector<TakenKey> only;
  for (const TakenKey& taken : keys) {
    if (!isMark(taken.use)) only.push_back(taken);
  }
  return only;
}

bool inLineUse(KeyUse use) { return use == KeyUse::typed || use == KeyUse::answered; }

std::vector<AnswerKeys> answerKeys(const std::vector<TakenKey>& keys) {
  std::vector<AnswerKeys> answers;
  std::size_t start = 0;
  bool inLine = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!inLineUse(keys[i].use)) continue;
    // An Enter on an empty line is its own first key. For typed, typed, answered, wait, answered
    // the answers are {0, 3} and {4, 5}; typed keys with no Enter after them give none.
    if (!inLine) start = i;
    inLine = keys[i].use == KeyUse::typed;
    if (!inLine) answers.push_back({start, i + 1});
  }
  return answers;
}

std::vector<TakenKey> withoutLastAnswers(const std::vector<TakenKey>& keys, int answers) {
  if (answers <= 0) return keys;
  std::vector<AnswerKeys> taken = answerKeys(keys);
  std::size_t cut = 0;
  if (static_cast<std::size_t>(answers) < taken.size()) {
    // Dropping 1 from "a", Enter, "b", Enter, "c" cuts at index 2, so the unfinished "c" goes too,
    // as does any mark after the cut. Waits and marks before the cut stay.
    cut = taken[taken.size() - static_cast<std::size_t>(answers)].start;
  } else {
    // More than were taken: back to the first question, whatever was typed into it.
    while (cut < keys.size() && !inLineUse(keys[cut].use)) ++cut;
  }
  return {keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(cut)};
}
