/*
 * Looks for a race's rows in the bytes of a results file already read into memory, and tells
 * whether its tail is a write cut short. The two searches split the rows into lines and answer
 * with byte offsets into the file, while the check for a torn write compares raw bytes. Nothing is
 * kept between calls, and the line views point into the caller's text, which must outlive them.
 */
#include "results/rows_in_file.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The lines of `rows`, without their line ends.
std::vector<std::string_view> linesOf(std::string_view rows) {
  std::vector<std::string_view> lines;
  while (!rows.empty()) {
    std::size_t end = rows.find('\n');
    lines.push_back(withoutCarriageReturn(rows.substr(0, end)));
    rows.remove_prefix(end == std::string_view::npos ? rows.size() : end + 1);
  }
  return lines;
}

// Where the rows end when their lines follow one another from `at`, a line start.
std::optional<std::size_t> rowsEndFrom(std::string_view file, std::size_t at,
                                       const std::vector<std::string_view>& lines) {
  for (std::string_view wanted : lines) {
    if (at >= file.size()) return std::nullopt;
    std::size_t end = file.find('\n', at);
    std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
    // Without a last newline `end` is npos, and the oversized length is cut at the file's end, so
    // an unfinished last line can still match.
    if (withoutCarriageReturn(file.substr(at, end - at)) != wanted) return std::nullopt;
    at = next;
  }
  return at;
}

// The start of the line that holds `at`.
std::size_t lineStartOf(std::string_view file, std::size_t at) {
  // Searching from `at - 1` keeps a newline standing at `at` itself in the line it ends; at 0 the
  // subtraction would wrap.
  std::size_t newline = at == 0 ? std::string_view::npos : file.rfind('\n', at - 1);
  return newline == std::string_view::npos ? 0 : newline + 1;
}

}  // namespace

std::optional<RowsSpan> findRows(std::string_view file, uint64_t noted, std::string_view rows) {
  std::vector<std::string_view> lines = linesOf(rows);
  if (lines.empty()) return std::nullopt;
  std::size_t before = std::min<uint64_t>(noted, file.size());
  auto linesBefore =
      static_cast<std::size_t>(std::count(file.begin(), file.begin() + before, '\n'));
  // Going back a byte per newline makes up for lost carriage returns: rows noted at 100 after four
  // lines may now start at 96.
  std::size_t at = lineStartOf(file, before - std::min(before, linesBefore));
  for (;;) {
    if (std::optional<std::size_t> end = rowsEndFrom(file, at, lines)) return RowsSpan{at, *end};
    std::size_t newline = file.find('\n', at);
    if (newline == std::string_view::npos) return std::nullopt;
    at = newline + 1;
  }
}

// The track, the date and the race: the first three fields, a quoted comma not counted.
std::string_view racePrefix(std::string_view line) {
  int fields = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // The third comma is part of the prefix, so race 1 does not match race 12.
    if (line[i] == ',' && !quoted && ++fields == 3) return line.substr(0, i + 1);
  }
  return {};
}

std::optional<RowsSpan> raceRowsAt(std::string_view file, uint64_t noted, std::string_view rows) {
  std::vector<std::string_view> lines = linesOf(rows);
  if (lines.empty() || noted >= file.size()) return std::nullopt;
  std::string_view prefix = racePrefix(lines.front());
  // An empty prefix would match every line and claim the rest of the file.
  if (prefix.empty()) return std::nullopt;
  std::size_t start = lineStartOf(file, static_cast<std::size_t>(noted));
  std::size_t at = start;
  while (at < file.size() && file.substr(at).starts_with(prefix)) {
    std::size_t end = file.find('\n', at);
    at = end == std::string_view::npos ? file.size() : end + 1;
  }
  if (at == start) return std::nullopt;
  return RowsSpan{start, at};
}

bool isTornWrite(std::string_view file, uint64_t noted, std::string_view header,
                 std::string_view rows) {
  if (noted >= file.size()) return false;
  std::string_view tail = file.substr(noted);
  std::size_t last = tail.find_last_not_of('\0');
  tail = tail.substr(0, last == std::string_view::npos ? 0 : last + 1);
  if (tail.empty()) return true;
  for (std::string_view lineEnd : {"", "\r\n", "\n"}) {
    for (std::string_view head : {std::string_view(), header}) {
      std::string written = std::string(lineEnd) + std::string(head) + std::string(rows);
      // A complete write passes too, but one with other text after it does not.
      if (written.starts_with(tail)) return true;
    }
  }
  return false;
}
