#include "journal/journal_format.h"

#include <charconv>

namespace {

constexpr std::string_view magicLine = "gallopometer key journal";
constexpr std::size_t longestHeader = 512;
constexpr uint8_t checkMask = 0xA5;

uint8_t checkByte(uint8_t use, Key key) { return use ^ key.code ^ key.scan ^ checkMask; }

bool isUse(uint8_t byte) {
  return byte == static_cast<uint8_t>(KeyUse::wait) ||
         byte == static_cast<uint8_t>(KeyUse::typed) ||
         byte == static_cast<uint8_t>(KeyUse::answered) ||
         byte == static_cast<uint8_t>(KeyUse::resultsWritten);
}

// Keys the program can take in that use: a character, or a scan code; Ctrl+Break is never
// taken, Ctrl+C in a line stops the program instead, and only Enter takes an answer.
bool fitsUse(Key key, KeyUse use) {
  if (use == KeyUse::resultsWritten) return key == Key{};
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
      return false;
  }
  return false;
}

// Splits "name value" header lines off the front of `rest`.
bool takeLine(std::string_view& rest, std::string_view& line) {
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
  if (line.empty() || line.front() != ' ') return false;
  value = line.substr(1);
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
  if (number != journalFormat) {
    contents.verdict = JournalVerdict::otherVersion;
    return false;
  }
  if (!takeField(rest, "program", program) || !isPlainText(program) ||
      !takeField(rest, "started", started) || !isPlainText(started) || !takeLine(rest, line) ||
      !line.empty()) {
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
  std::size_t whole = rest.size() / journalRecordSize;
  // The record the zero tail starts in, a last key with a zero check byte being whole.
  std::size_t cutRecord = zeroTailStart(rest) / journalRecordSize;
  contents.keys.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(rest.data() + i * journalRecordSize);
    Key key{record[1], record[2]};
    if (!isUse(record[0]) || record[3] != checkByte(record[0], key) ||
        !fitsUse(key, static_cast<KeyUse>(record[0]))) {
      if (i >= cutRecord) return true;
      contents.keys.clear();
      contents.fault = "its key " + std::to_string(i + 1) + " is damaged";
      return false;
    }
    contents.keys.push_back({key, static_cast<KeyUse>(record[0])});
  }
  return true;
}

bool inLineUse(KeyUse use) { return use == KeyUse::typed || use == KeyUse::answered; }

}  // namespace

std::string encodeHeader(const JournalHeader& header) {
  return std::string(magicLine) + "\nformat " + std::to_string(header.format) + "\nprogram " +
         header.program + "\nstarted " + header.started + "\n\n";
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
  std::string_view keys = bytes.substr(headerStart - rest.size());
  if (!readKeys(keys, contents)) return contents;
  contents.verdict = JournalVerdict::whole;
  return contents;
}

int resultsWrittenIn(const std::vector<TakenKey>& keys) {
  int races = 0;
  for (const TakenKey& taken : keys) races += taken.use == KeyUse::resultsWritten ? 1 : 0;
  return races;
}

std::vector<TakenKey> keysOnly(const std::vector<TakenKey>& keys) {
  std::vector<TakenKey> only;
  for (const TakenKey& taken : keys) {
    if (taken.use != KeyUse::resultsWritten) only.push_back(taken);
  }
  return only;
}

std::vector<TakenKey> withoutLastAnswers(const std::vector<TakenKey>& keys, int answers) {
  if (answers <= 0) return keys;
  // The first key of every answer that Enter took.
  std::vector<std::size_t> starts;
  std::size_t start = 0;
  bool inLine = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!inLineUse(keys[i].use)) continue;
    if (!inLine) start = i;
    inLine = keys[i].use == KeyUse::typed;
    if (!inLine) starts.push_back(start);
  }
  std::size_t cut = 0;
  if (static_cast<std::size_t>(answers) < starts.size()) {
    cut = starts[starts.size() - static_cast<std::size_t>(answers)];
  } else {
    // More than were taken: back to the first question, whatever was typed into it.
    while (cut < keys.size() && !inLineUse(keys[cut].use)) ++cut;
  }
  return {keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(cut)};
}
