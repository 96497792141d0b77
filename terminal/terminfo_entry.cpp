/*
 * Decodes a compiled terminfo entry held in memory into named flags, numbers and strings, and
 * looks them up by name. parseTerminfo checks the magic number, reads the standard part, whose
 * values are named by their position, and then, if bytes are left, the extended part, which brings
 * its own names. Both parts go through one Reader whose failure sticks, so a whole run of reads
 * needs a single check at its end. A broken standard part rejects the entry; a broken extended
 * part is merely left out.
 */
#include "terminal/terminfo_entry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "terminal/terminfo_names.h"

namespace {

constexpr int legacyMagic = 0432;  // numbers of 16 bits
constexpr int wideMagic = 01036;   // numbers of 32 bits

// Reads the file from front to back; once anything is missing it reads as failed.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
  bool failed = false;

  std::string_view take(size_t count) {
    // Compared by subtraction, since at + count could overflow; `at` never passes the end, because
    // only a successful take moves it.
    if (failed || count > bytes.size() - at) {
      failed = true;
      return {};
    }
    std::string_view part = bytes.substr(at, count);
    at += count;
    return part;
  }
  // Little-endian and signed: the bytes FF FF give -1 and FE FF give -2, the marks for absent and
  // cancelled. A failed read gives 0, which only `failed` tells from a real 0.
  int number(size_t width) {
    std::string_view part = take(width);
    if (part.size() != width) return 0;
    uint32_t value = 0;
    for (size_t n = width; n-- > 0;) value = (value << 8) | static_cast<unsigned char>(part[n]);
    if (width == 2) return static_cast<int16_t>(value);
    return static_cast<int32_t>(value);
  }
  void alignToEven() {
    if (at % 2 != 0) take(1);
  }
  bool atEnd() const { return at >= bytes.size(); }
};

// The counts of one section, as its header gives them.
struct Counts {
  int flags = 0;
  int numbers = 0;
  int strings = 0;
};

// Counts come from the file and may be negative; they are checked before being cast to size_t,
// where -1 would turn into an enormous size.
bool plausible(int count, int limit) { return count >= 0 && count <= limit; }

std::vector<int> numbersOf(Reader& in, int count, size_t width) {
  std::vector<int> values;
  values.reserve(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) values.push_back(in.number(width));
  return values;
}

// The NUL-ended text at `offset` of a string table (the NUL not in it); nullopt for an absent
// (-1), cancelled (-2) or broken offset.
std::optional<std::string_view> tableText(std::string_view table, int offset) {
  if (offset < 0 || static_cast<size_t>(offset) >= table.size()) return std::nullopt;
  size_t end = table.find('\0', static_cast<size_t>(offset));
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(static_cast<size_t>(offset), end - offset);
}

void addFlag(TerminfoEntry& entry, std::string_view name, char value) {
  // Any value but 1, such as the mark of a cancelled flag, counts as not set.
  if (value == 1) entry.flags.push_back(name);
}

void addNumber(TerminfoEntry& entry, std::string_view name, int value) {
  if (value >= 0) entry.numbers.emplace_back(name, value);
}

void addString(TerminfoEntry& entry, std::string_view name, std::optional<std::string_view> value) {
  // An empty text is still a value and is kept; only nullopt is dropped.
  if (value) entry.strings.emplace_back(name, *value);
}

// The standard part: flags, numbers and strings by their fixed order.
bool readStandard(Reader& in, TerminfoEntry& entry, size_t width) {
  int nameSize = in.number(2);
  // Values in braces are evaluated from left to right, which keeps these three reads in the file's
  // order; arguments in parentheses would not promise that.
  Counts counts{in.number(2), in.number(2), in.number(2)};
  int tableSize = in.number(2);
  if (!plausible(nameSize, 4096) || !plausible(counts.flags, 512) ||
      !plausible(counts.numbers, 512) || !plausible(counts.strings, 4096) ||
      !plausible(tableSize, 65535)) {
    return false;
  }
  in.take(static_cast<size_t>(nameSize));
  std::string_view flags = in.take(static_cast<size_t>(counts.flags));
  // Flags take one byte each, so the numbers may need a padding byte before them: a header of 12
  // bytes, 25 of names and 38 flags end at 75, and one byte is skipped.
  in.alignToEven();
  std::vector<int> numbers = numbersOf(in, counts.numbers, width);
  // Offsets have 16 bits in both formats; only the numbers widen.
  std::vector<int> offsets = numbersOf(in, counts.strings, 2);
  std::string_view table = in.take(static_cast<size_t>(tableSize));
  if (in.failed) return false;
  // The file may hold fewer values than there are known names, or more; positions that only one
  // side has are passed over.
  for (size_t n = 0; n < flags.size() && n < booleanCount; ++n) {
    addFlag(entry, booleanNames[n], flags[n]);
  }
  for (size_t n = 0; n < numbers.size() && n < numberCount; ++n) {
    addNumber(entry, numberNames[n], numbers[n]);
  }
  for (size_t n = 0; n < offsets.size() && n < stringCount; ++n) {
    addString(entry, stringNames[n], tableText(table, offsets[n]));
  }
  return true;
}

// The extended part: its values, then the names of all of them, in one string table whose
// names follow the last of the values.
void readExtended(Reader& in, TerminfoEntry& entry, size_t width) {
  in.alignToEven();
  Counts counts{in.number(2), in.number(2), in.number(2)};
  in.number(2);  // how many texts the table holds: the counts say as much
  int tableSize = in.number(2);
  if (in.failed || !plausible(counts.flags, 4096) || !plausible(counts.numbers, 4096) ||
      !plausible(counts.strings, 4096) || !plausible(tableSize, 1 << 20)) {
    return;
  }
  std::string_view flags = in.take(static_cast<size_t>(counts.flags));
  in.alignToEven();
  std::vector<int> numbers = numbersOf(in, counts.numbers, width);
  std::vector<int> offsets = numbersOf(in, counts.strings, 2);
  // The names come in the order flags, numbers, strings, and their offsets count from the first
  // name, not from the start of the table.
  std::vector<int> nameOffsets = numbersOf(in, counts.flags + counts.numbers + counts.strings, 2);
  std::string_view table = in.take(static_cast<size_t>(tableSize));
  if (in.failed) return;
  // With the texts "ab" at 0 and "c" at 3, each followed by its NUL, the names start at max(0+2+1,
  // 3+1+1) = 5. Absent strings do not count; with no texts at all the names start at 0.
  size_t namesStart = 0;
  for (int offset : offsets) {
    if (std::optional<std::string_view> text = tableText(table, offset)) {
      namesStart = std::max(namesStart, static_cast<size_t>(offset) + text->size() + 1);
    }
  }
  std::string_view names = table.substr(std::min(namesStart, table.size()));
  size_t next = 0;
  // Must be called exactly once for each value, even one that is then dropped, or all later values
  // would get the wrong names.
  auto name = [&]() { return tableText(names, nameOffsets[next++]); };
  for (char value : flags) {
    if (std::optional<std::string_view> called = name()) addFlag(entry, *called, value);
  }
  for (int value : numbers) {
    if (std::optional<std::string_view> called = name()) addNumber(entry, *called, value);
  }
  for (int offset : offsets) {
    if (std::optional<std::string_view> called = name()) {
      addString(entry, *called, tableText(table, offset));
    }
  }
}

}  // namespace

std::optional<TerminfoEntry> parseTerminfo(std::string bytes) {
  TerminfoEntry entry;
  // The reader and the texts cut from it are views into this string. Behind a shared pointer it
  // keeps its address when the entry is moved or copied; a short string held directly would not.
  entry.file = std::make_shared<const std::string>(std::move(bytes));
  Reader in{*entry.file};
  // The file's first bytes 1A 01 read as 0x011A, which is octal 0432. Empty input reads as 0 and
  // is turned away below.
  int magic = in.number(2);
  if (magic != legacyMagic && magic != wideMagic) return std::nullopt;
  size_t width = magic == wideMagic ? 4 : 2;
  if (!readStandard(in, entry, width)) return std::nullopt;
  // If only a padding byte is left, the extended header fails to read and nothing is added.
  if (!in.atEnd()) readExtended(in, entry, width);
  // Sorted as a copy, so that `strings` keeps the file's order.
  entry.stringsByName = entry.strings;
  // A name given twice (an extension named as a standard one) means its first.
  std::stable_sort(entry.stringsByName.begin(), entry.stringsByName.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return entry;
}

// Relies on the order parseTerminfo made: the search lands on the first of equal names, which the
// stable sort keeps as the first in the file.
std::optional<std::string_view> entryString(const TerminfoEntry& entry, std::string_view name) {
  auto found =
      std::lower_bound(entry.stringsByName.begin(), entry.stringsByName.end(), name,
                       [](const auto& string, std::string_view key) { return string.first < key; });
  if (found == entry.stringsByName.end() || found->first != name) return std::nullopt;
  return found->second;
}

int entryNumber(const TerminfoEntry& entry, std::string_view name) {
  for (const auto& [known, value] : entry.numbers) {
    if (known == name) return value;
  }
  // Cannot be mistaken for a value, since addNumber lets no negative number in.
  return -1;
}

bool entryFlag(const TerminfoEntry& entry, std::string_view name) {
  return std::find(entry.flags.begin(), entry.flags.end(), name) != entry.flags.end();
}
