/*
 * Builds the texts for the screen's last row and picks the one that shows. The lines lie in an
 * array in the order of StatusNotice, so rank is position: set() overwrites one slot and shown()
 * scans from the front.
 */
#include "flow/status_notices.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "text/cp437.h"
#include "text/utf8.h"

std::string heldFileLine(std::string_view path) {
  return "Another program holds " + std::string(path) + ": the rows wait for it";
}

namespace {

// The screen's code page 437 for UTF-8 text; what it cannot show becomes '?'.
std::string cp437Of(std::string_view utf8) {
  std::string text;
  while (!utf8.empty()) {
    Utf8Start start = utf8Start(utf8);
    std::optional<uint8_t> code;
    if (start.kind == Utf8Start::character) code = unicodeToCp437(start.code);
    text += code ? static_cast<char>(*code) : '?';
    // A byte that starts no character is skipped alone, so decoding resumes at the very next one.
    utf8.remove_prefix(start.kind == Utf8Start::character ? start.length : 1);
  }
  return text;
}

std::string raceNames(const std::vector<int>& races) {
  std::string names;
  for (std::size_t i = 0; i < races.size(); ++i) {
    if (i > 0) names += i + 1 == races.size() ? " and " : ", ";
    names += std::to_string(races[i]);
  }
  return names;
}

}  // namespace

std::string waitingCopyLine(const std::vector<int>& races, std::string_view queue,
                            std::string_view message) {
  if (races.empty()) return {};
  // A single unknown race turns the whole line to a bare count: {0, 4} gives "2 hard copies wait",
  // without naming race 4.
  bool known = std::find(races.begin(), races.end(), 0) == races.end();
  std::string line;
  if (races.size() == 1) {
    line = known ? "The hard copy of race " + raceNames(races) + " waits" : "A hard copy waits";
  } else {
    line = known ? "The hard copies of races " + raceNames(races) + " wait"
                 : std::to_string(races.size()) + " hard copies wait";
  }
  line += " at " + cp437Of(queue);
  return message.empty() ? line : line + ": " + cp437Of(message);
}

void StatusNotices::set(StatusNotice which, StatusLine line) {
  lines_[static_cast<std::size_t>(which)] = std::move(line);
}

const StatusLine& StatusNotices::shown() const {
  for (const StatusLine& line : lines_) {
    if (!line.text.empty()) return line;
  }
  // Every slot is empty here, so the last one serves as the empty line.
  return lines_.back();
}
