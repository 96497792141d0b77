/*
 * Keeps the text screen as a model, screen_ with its cursor, viewport and colour, which reaches
 * the terminal only through present; the functions that wait call it first. What is written is
 * also gathered in paragraph_ and line_, from which questionText builds the question told to the
 * listener. Calls to the terminal and the listener are guarded by goesOn, which takes up an end
 * made by the terminal; the first end set in end_ stands. The stop reports write their text, wait
 * for a key and only then set the end.
 */
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view illegalFunctionCall = "Illegal function call";
// The places the console's own checks report.
constexpr uint16_t placeSetViewport = 0x0101;
constexpr uint16_t placeSetColour = 0x0102;
constexpr uint16_t placeLocate = 0x0103;

// The PC clock ticks 1193182 / 65536 times a second.
constexpr int64_t clockRate = 1193182;
// Multiplied in before the division, so that rounding happens once for the whole pause and not for
// each tick.
constexpr int64_t msTimesRatePerTick = int64_t{65536} * 1000;

// Milliseconds of so many ticks, to the nearest, in whole numbers.
int64_t ticksToMs(int64_t ticks) {
  // Half the divisor added rounds to the nearest: 18 ticks are 988.66 ms and give 989.
  return (ticks * msTimesRatePerTick + clockRate / 2) / clockRate;
}

constexpr int64_t reportPauseMs = 500;

}  // namespace

void Console::blankRows(int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    for (Cell& cell : screen_.cells[row - 1]) cell = Cell{' ', attribute_};
  }
}

// Copied from the top down, so that each row is read before it is overwritten.
void Console::scrollViewport() {
  auto& cells = screen_.cells;
  for (int row = viewportTop_; row < viewportBottom_; ++row) cells[row - 1] = cells[row];
  blankRows(viewportBottom_, viewportBottom_);
}

void Console::home() {
  row_ = viewportTop_;
  column_ = 1;
}

void Console::releaseViewport() {
  viewportTop_ = 1;
  viewportBottom_ = screenRows;
}

void Console::discardTypedAhead() {
  while (readKey()) {
  }
}

void Console::finishReport(std::string_view report) {
  cursorVisible_ = false;
  present(*this);
  // What was typed before the report showed is thrown away; a key pressed once it shows, in the
  // pause too, is the answer to it.
  discardTypedAhead();
  // sleepMs leaves the keys pressed meanwhile queued, and the loop below finds them before it
  // waits.
  clock_.sleepMs(reportPauseMs);
  while (!readKey() && goesOn()) terminal_.waitForKey(-1);
  if (!goesOn()) return;
  // Done before endRun, since nothing is presented once the end is set.
  newLine();
  present(*this);
  endRun({1, std::string(report), false});
}

// More than a query: it also stores the terminal's end in end_. That is why it is called for its
// effect alone after a wait, so that ended() is up to date for the caller.
bool Console::goesOn() {
  if (end_) return false;
  if (std::optional<int> status = terminal_.endedRun()) end_ = RunEnd{*status, {}, true};
  return !end_;
}

void Console::endRun(RunEnd end) {
  if (goesOn()) end_ = std::move(end);
}

std::optional<Key> Console::readKey() {
  if (!goesOn()) return std::nullopt;
  std::optional<Key> key = terminal_.readKey();
  // An end found after the read drops the key.
  return goesOn() ? key : std::nullopt;
}

void Console::keyTaken(TakenKey taken) {
  if (!goesOn()) return;
  // A key that answers a question or a wait closes it, so its text does not run into the next
  // question.
  if (taken.use != KeyUse::typed) forgetQuestion();
  listener_.keyTaken(taken);
}

void Console::lineStarts(const QuestionId& question) {
  if (goesOn()) listener_.questionAsked(question, questionText());
}

void Console::lineTaken(std::string_view line) {
  if (goesOn()) listener_.answerTaken(line);
}

void Console::lineRefused(std::string_view why) {
  if (goesOn()) listener_.answerRefused(why);
}

void Console::forgetQuestion() {
  paragraph_.clear();
  line_.clear();
}

namespace {

// Returns a view into the text given, so it must not outlive that text; blanks alone give the
// empty view.
std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

std::string Console::questionText() const {
  std::string text = paragraph_;
  std::string_view prompt = trimmed(line_);
  if (!text.empty() && !prompt.empty()) text += ' ';
  return text += prompt;
}

void Console::writeChar(uint8_t character) {
  // The wrap waits for the next character: 80 characters leave the cursor at column 81, and a line
  // end written then does not leave an empty row.
  if (column_ > screenColumns) newLine();
  line_ += static_cast<char>(character);
  screen_.cells[row_ - 1][column_ - 1] = Cell{character, attribute_};
  ++column_;
}

// A question is the paragraph that ends in its prompt: an empty line starts a new one, so a table
// or a menu above it is no part of it.
void Console::newLine() {
  // A view into line_, so line_ is cleared only after this has been copied.
  std::string_view done = trimmed(line_);
  if (done.empty()) {
    paragraph_.clear();
  } else {
    if (!paragraph_.empty()) paragraph_ += ' ';
    paragraph_ += done;
  }
  line_.clear();  // keeps its room: a line is written for every row
  column_ = 1;
  // Row 25 lies below a shorter viewport: the cursor goes back to the viewport's bottom, which
  // then scrolls. From other rows outside the viewport it only steps down.
  if (row_ == screenRows) row_ = viewportBottom_;
  if (row_ == viewportBottom_) {
    scrollViewport();
  } else {
    ++row_;
  }
}

// Pulls values out of range to the nearest edge, where locate stops the run: column 90 becomes 81.
void Console::moveCursor(int row, int column) {
  row_ = static_cast<uint8_t>(std::clamp(row, 1, screenRows));
  column_ = static_cast<uint8_t>(std::clamp(column, 1, screenColumns + 1));
}

void Console::showCursor(bool visible, bool insert) {
  cursorVisible_ = visible;
  insertCursor_ = insert;
}

void Console::putCell(int row, int column, uint8_t character) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return;
  screen_.cells[row - 1][column - 1] = Cell{character, attribute_};
}

void clearScreen(Console& console) {
  console.blankRows(console.viewportTop_, console.viewportBottom_);
  // Row 25 is blanked even outside the viewport; with a viewport of 5 to 19, rows 1 to 4 and 20 to
  // 24 stay.
  console.blankRows(screenRows, screenRows);
  console.forgetQuestion();
  console.home();
}

void clearViewport(Console& console) {
  console.blankRows(console.viewportTop_, console.viewportBottom_);
  console.forgetQuestion();
  console.home();
}

void setViewport(Console& console, int16_t top, int16_t bottom) {
  if (top < 1 || top > bottom || bottom > screenRows) {
    return stopWithError(console, illegalFunctionCall, placeSetViewport);
  }
  console.viewportTop_ = static_cast<uint8_t>(top);
  console.viewportBottom_ = static_cast<uint8_t>(bottom);
  console.home();
}

void resetViewport(Console& console) {
  console.releaseViewport();
  console.home();
}

void setColour(Console& console, int16_t foreground) {
  if (foreground < 0 || foreground > 31) {
    return stopWithError(console, illegalFunctionCall, placeSetColour);
  }
  // 16..31 are the blinking forms of 0..15.
  console.attribute_ = static_cast<uint8_t>((foreground & 15) | ((foreground & 16) ? 0x80 : 0));
}

void locate(Console& console, int16_t row, int16_t column) {
  bool rowOk = row == screenRows || (row >= console.viewportTop_ && row <= console.viewportBottom_);
  if (!rowOk || column < 1 || column > screenColumns) {
    return stopWithError(console, illegalFunctionCall, placeLocate);
  }
  console.row_ = static_cast<uint8_t>(row);
  console.column_ = static_cast<uint8_t>(column);
}

void present(Console& console) {
  if (!console.goesOn()) return;
  // After a full row the model's column is 81, which the terminal is given as 80.
  CursorView cursor{console.row_, std::min<int>(console.column_, screenColumns),
                    console.cursorVisible_, console.insertCursor_};
  console.terminal_.present(console.screen_, cursor);
  console.goesOn();  // a terminal may end the run as it is drawn
}

std::string pollKey(Console& console) {
  std::optional<Key> key = console.readKey();
  if (!key || *key == ctrlBreakKey) return {};
  console.keyTaken({*key, KeyUse::wait});
  if (!isSpecial(*key)) return std::string(1, static_cast<char>(key->code));
  // Built from a list of two characters, since a literal starting with '\0' would be taken as
  // empty.
  return std::string{'\0', static_cast<char>(key->scan)};
}

void waitForKeyPress(Console& console) {
  present(console);
  if (console.goesOn()) console.terminal_.waitForKey(-1);
  console.goesOn();
}

int64_t pauseTicks(int32_t seconds) {
  // The 0 given outside the range makes pauseSeconds wait for a key with no time limit.
  if (seconds <= 0 || seconds >= 131072) return 0;
  // 18.2 ticks a second: 18 for each second, and the fifths rounded to the nearest tick.
  return int64_t{18} * seconds + (seconds + 2) / 5;
}

void pauseSeconds(Console& console, int32_t seconds) {
  int64_t ticks = pauseTicks(seconds);
  present(console);
  if (!console.goesOn()) return;
  if (ticks == 0) {
    console.terminal_.waitForKey(-1);
    console.goesOn();
    return;
  }
  Clock& clock = console.clock_;
  // Fixed once, so a wait that returns early without a key does not lengthen the pause.
  int64_t deadline = clock.nowMs() + ticksToMs(ticks);
  for (int64_t left = deadline - clock.nowMs(); left > 0; left = deadline - clock.nowMs()) {
    if (console.terminal_.waitForKey(left) || !console.goesOn()) return;
  }
}

bool waitAside(Console& console, int64_t ms) {
  present(console);
  if (console.goesOn()) console.terminal_.waitAside(ms);
  return console.goesOn();
}

void bell(Console& console) {
  if (console.goesOn()) console.terminal_.bell();
}

void returnToSystem(Console& console) {
  present(console);
  console.endRun({});
}

void stopWithError(Console& console, std::string_view message, uint16_t place) {
  if (!console.goesOn()) return;
  constexpr std::string_view moduleName = "GALLOP  ";  // padded to 8
  char address[16];
  std::snprintf(address, sizeof address, "1000:%04X", static_cast<unsigned>(place));
  std::string line =
      std::string(message) + " in module " + std::string(moduleName) + " at address " + address;
  console.listener_.answerDropped();
  // Released before the first line end, so that from here on the whole screen scrolls.
  console.releaseViewport();
  console.newLine();
  writeChars(console, line);
  console.newLine();
  console.newLine();
  writeChars(console, "Hit any key to return to system");
  console.finishReport(line);
}

// Unlike stopWithError, it starts at the cursor with no line end first and does not tell the
// listener of a dropped answer.
void stopAfterBreak(Console& console) {
  if (!console.goesOn()) return;
  console.discardTypedAhead();
  console.releaseViewport();
  writeChars(console, "*Break*");
  console.newLine();
  writeChars(console, "Hit any key to return to system");
  console.finishReport("*Break*");
}
