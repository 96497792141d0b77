#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/key_journal.h"
#include "console/printer.h"

namespace {

constexpr std::string_view illegalFunctionCall = "Illegal function call";
// The places the console's own checks report.
constexpr uint16_t placeSetViewport = 0x0101;
constexpr uint16_t placeSetColour = 0x0102;
constexpr uint16_t placeLocate = 0x0103;

// The PC clock ticks 1193182 / 65536 times a second.
constexpr double msPerTick = 65536.0 * 1000.0 / 1193182.0;
// Long enough that a key held or typed as the report appears is taken for typed ahead, short
// enough that the key pressed on reading it ends the report.
constexpr int64_t reportPauseMs = 150;

void blankRow(Console& console, int row) {
  for (Cell& cell : console.screen.cells[row - 1]) cell = Cell{' ', console.attribute};
}

void blankRows(Console& console, int top, int bottom) {
  for (int row = top; row <= bottom; ++row) blankRow(console, row);
}

void scrollViewport(Console& console) {
  auto& cells = console.screen.cells;
  for (int row = console.viewportTop; row < console.viewportBottom; ++row) {
    cells[row - 1] = cells[row];
  }
  blankRow(console, console.viewportBottom);
}

void home(Console& console) {
  console.row = console.viewportTop;
  console.column = 1;
}

void discardTypedAhead(Console& console) {
  while (console.terminal.readKey()) {
  }
}

// The end of every report: a short pause, then one new key, a line end and the end.
[[noreturn]] void finishReport(Console& console, std::string_view report) {
  console.cursorVisible = false;
  present(console);
  console.clock.sleepMs(reportPauseMs);
  discardTypedAhead(console);
  while (!console.terminal.readKey()) console.terminal.waitForKey(-1);
  console.newLine();
  present(console);
  if (console.printer) console.printer->close();
  console.terminal.endProgram(1, report);
  std::abort();  // a terminal's endProgram never returns
}

// The viewport made the whole screen again, the cursor left where it is: the stop reports
// scroll the whole screen from there.
void releaseViewport(Console& console) {
  console.viewportTop = 1;
  console.viewportBottom = screenRows;
}

}  // namespace

void Console::writeChar(uint8_t character) {
  if (column > screenColumns) newLine();
  screen.cells[row - 1][column - 1] = Cell{character, attribute};
  ++column;
}

void Console::newLine() {
  column = 1;
  if (row == screenRows) row = viewportBottom;
  if (row == viewportBottom) {
    scrollViewport(*this);
  } else {
    ++row;
  }
}

void clearScreen(Console& console) {
  blankRows(console, console.viewportTop, console.viewportBottom);
  blankRow(console, screenRows);
  home(console);
}

void clearViewport(Console& console) {
  blankRows(console, console.viewportTop, console.viewportBottom);
  home(console);
}

void setViewport(Console& console, int16_t top, int16_t bottom) {
  if (top < 1 || top > bottom || bottom > screenRows) {
    stopWithError(console, illegalFunctionCall, placeSetViewport);
  }
  console.viewportTop = static_cast<uint8_t>(top);
  console.viewportBottom = static_cast<uint8_t>(bottom);
  home(console);
}

void resetViewport(Console& console) {
  releaseViewport(console);
  home(console);
}

void setColour(Console& console, int16_t foreground) {
  if (foreground < 0 || foreground > 31) {
    stopWithError(console, illegalFunctionCall, placeSetColour);
  }
  // 16..31 are the blinking forms of 0..15.
  console.attribute = static_cast<uint8_t>((foreground & 15) | ((foreground & 16) ? 0x80 : 0));
}

void locate(Console& console, int16_t row, int16_t column) {
  bool rowOk = row == screenRows || (row >= console.viewportTop && row <= console.viewportBottom);
  if (!rowOk || column < 1 || column > screenColumns) {
    stopWithError(console, illegalFunctionCall, placeLocate);
  }
  console.row = static_cast<uint8_t>(row);
  console.column = static_cast<uint8_t>(column);
}

void present(Console& console) {
  CursorView cursor{console.row, std::min<int>(console.column, screenColumns),
                    console.cursorVisible, console.insertCursor};
  console.terminal.present(console.screen, cursor);
}

std::string pollKey(Console& console) {
  std::optional<Key> key = console.terminal.readKey();
  if (!key || *key == ctrlBreakKey) return {};
  noteKeyTaken(console, {*key, KeyUse::wait});
  if (!isSpecial(*key)) return std::string(1, static_cast<char>(key->code));
  return std::string{'\0', static_cast<char>(key->scan)};
}

void waitForKeyPress(Console& console) {
  present(console);
  console.terminal.waitForKey(-1);
}

int64_t pauseTicks(int32_t seconds) {
  if (seconds <= 0 || seconds >= 131072) return 0;
  // 18.2 ticks a second: 18 for each second, and the fifths rounded to the nearest tick.
  return int64_t{18} * seconds + (seconds + 2) / 5;
}

void pauseSeconds(Console& console, int32_t seconds) {
  int64_t ticks = pauseTicks(seconds);
  present(console);
  if (ticks == 0) {
    console.terminal.waitForKey(-1);
    return;
  }
  int64_t deadline = console.clock.nowMs() + std::llround(static_cast<double>(ticks) * msPerTick);
  for (int64_t left = deadline - console.clock.nowMs(); left > 0;
       left = deadline - console.clock.nowMs()) {
    if (console.terminal.waitForKey(left)) return;
  }
}

void bell(Console& console) { console.terminal.bell(); }

void returnToSystem(Console& console) {
  present(console);
  if (console.journal) endJournal(*console.journal);
  if (console.printer) console.printer->close();
  console.terminal.endProgram(0, {});
  std::abort();
}

void stopWithError(Console& console, std::string_view message, uint16_t place) {
  constexpr std::string_view moduleName = "GALLOP  ";  // padded to 8
  char address[16];
  std::snprintf(address, sizeof address, "1000:%04X", static_cast<unsigned>(place));
  std::string line =
      std::string(message) + " in module " + std::string(moduleName) + " at address " + address;
  dropLastAnswer(console);
  releaseViewport(console);
  console.newLine();
  writeChars(console, line);
  console.newLine();
  console.newLine();
  writeChars(console, "Hit any key to return to system");
  finishReport(console, line);
}

void stopAfterBreak(Console& console) {
  discardTypedAhead(console);
  releaseViewport(console);
  writeChars(console, "*Break*");
  console.newLine();
  writeChars(console, "Hit any key to return to system");
  finishReport(console, "*Break*");
}
