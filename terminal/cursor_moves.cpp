/*
 * Writes out the ways of reaching a cell as byte strings and keeps the shortest. An empty string
 * stands for a way the terminal lacks, so the helpers pass it along and shortest() skips it. Ways
 * along the row compete only when the cursor is known to be on the target row; otherwise the full
 * address and home are left.
 */
#include "terminal/cursor_moves.h"

#include <initializer_list>

#include "terminal/terminfo.h"

namespace {

std::string repeated(const std::string& step, int times) {
  std::string bytes;
  for (int n = 0; n < times; ++n) bytes += step;
  return bytes;
}

// The shortest of the ways the terminal has; empty when it has none of them.
std::string shortest(std::initializer_list<std::string> ways) {
  // Points into `ways`, whose strings outlive the loop. The comparison is strict, so of two
  // equally short ways the one listed first wins.
  const std::string* best = nullptr;
  for (const std::string& way : ways) {
    if (!way.empty() && (!best || way.size() < best->size())) best = &way;
  }
  return best ? *best : std::string();
}

std::string rightwards(const TerminalCapabilities& can, int columns) {
  return shortest({repeated(can.right, columns), terminfoFormat(can.forward, columns)});
}

std::string leftwards(const TerminalCapabilities& can, int columns) {
  return shortest({repeated(can.left, columns), terminfoFormat(can.back, columns)});
}

std::string fromRowStart(const TerminalCapabilities& can, int column) {
  if (can.carriageReturn.empty()) return {};
  if (column == 0) return can.carriageReturn;
  std::string rest = rightwards(can, column);
  // A carriage return alone would leave the cursor in column 0, so with no way rightwards this
  // whole way is given up.
  return rest.empty() ? rest : can.carriageReturn + rest;
}

}  // namespace

std::string cheapestMove(const TerminalCapabilities& can, std::optional<TerminalPlace> from,
                         TerminalPlace to) {
  if (from == to) return {};
  std::string address = terminfoFormat(can.cursorAddress, to.row, to.column);
  std::string home = to == TerminalPlace{0, 0} ? can.home : std::string();
  if (!from || from->row != to.row) return shortest({address, home});
  int distance = to.column - from->column;
  // The distance is never 0 here, as equal places returned above. From column 70 to 38 it is -32:
  // 32 backspaces lose to the five bytes of "\033[32D".
  std::string along = distance < 0 ? leftwards(can, -distance) : rightwards(can, distance);
  return shortest({along, fromRowStart(can, to.column),
                   terminfoFormat(can.columnAddress, to.column), address, home});
}
