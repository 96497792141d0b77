#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/key_listener.h"
#include "console/output_channel.h"
#include "console/question_id.h"
#include "console/run_end.h"
#include "console/screen.h"
#include "console/terminal.h"

// The text screen with its cursor, scrolling viewport and colour, and the keyboard behind it.
// Rows and columns count from 1; column 81 means the row is full. The operations declared
// below it are the console's own and keep its state; everything else reads it, and places the
// cursor and the characters of an answer line through the calls here.
//
// The console also keeps whether the run has ended, and how: set once, by the first end (the
// console's own, the terminal's, or the rest of the program's). From then on every wait and
// question returns at once (no key, an empty answer), nothing is presented and the listener is
// told nothing more, so that each step of the program returns in turn to where the run began.
class Console final : public OutputChannel {
 public:
  Console(Terminal& terminal, Clock& clock, KeyListener& listener)
      : terminal_(terminal), clock_(clock), listener_(listener) {}

  void writeChar(uint8_t character) override;
  void newLine() override;
  int currentColumn() const override { return column_; }

  const Screen& screen() const { return screen_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int viewportTop() const { return viewportTop_; }
  int viewportBottom() const { return viewportBottom_; }
  uint8_t attribute() const { return attribute_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool insertCursor() const { return insertCursor_; }

  // The cursor to a cell, unchecked: column 81 stands after a full row.
  void moveCursor(int row, int column);
  // The cursor shown while an answer is typed: underline, or a block in insert mode.
  void showCursor(bool visible, bool insert);
  // A character in the current colour at a cell, the cursor left where it is.
  void putCell(int row, int column, uint8_t character);
  // The next key typed, never waiting; none once the run has ended.
  std::optional<Key> readKey();
  // Tells the rest of the program of a key taken into an answer line.
  void keyTaken(TakenKey taken);
  // An answer line starts at the prompt just written, and one is taken: told to the rest of the
  // program with which question it is and the question as the screen shows it.
  void lineStarts(const QuestionId& question);
  void lineTaken(std::string_view line);
  // The line taken was refused, for this reason: told to the rest of the program.
  void lineRefused(std::string_view why);
  // What was written before the next prompt is not part of its question ("Redo from start").
  void forgetQuestion();
  // The whole question on one line: the lines written since the last key taken or the last empty
  // line, and the prompt's line, each trimmed, joined by blanks.
  std::string questionText() const;

  // Whether the run has ended, and how.
  bool ended() const { return end_.has_value(); }
  const std::optional<RunEnd>& end() const { return end_; }
  // Ends the run for the rest of the program; an end that came first stands.
  void endRun(RunEnd end);

 private:
  friend void clearScreen(Console&);
  friend void clearViewport(Console&);
  friend void setViewport(Console&, int16_t, int16_t);
  friend void resetViewport(Console&);
  friend void setColour(Console&, int16_t);
  friend void locate(Console&, int16_t, int16_t);
  friend std::string pollKey(Console&);
  friend void waitForKeyPress(Console&);
  friend void pauseSeconds(Console&, int32_t);
  friend bool waitAside(Console&, int64_t);
  friend void bell(Console&);
  friend void returnToSystem(Console&);
  friend void stopWithError(Console&, std::string_view, uint16_t);
  friend void stopAfterBreak(Console&);
  friend void present(Console&);

  void blankRows(int top, int bottom);
  void scrollViewport();
  void home();
  // The viewport made the whole screen again, the cursor left where it is: the stop reports
  // scroll the whole screen from there.
  void releaseViewport();
  void discardTypedAhead();
  // The end of every report: a short pause, then one new key, a line end and the end.
  void finishReport(std::string_view report);
  // Whether the run goes on: not once it has ended, nor once the terminal has ended it.
  bool goesOn();

  Terminal& terminal_;
  Clock& clock_;
  KeyListener& listener_;
  Screen screen_;
  uint8_t row_ = 1;
  uint8_t column_ = 1;
  uint8_t viewportTop_ = 1;
  uint8_t viewportBottom_ = 24;
  uint8_t attribute_ = 7;
  bool cursorVisible_ = false;
  bool insertCursor_ = false;
  // The text written since the last key taken: the lines of the current paragraph before the
  // current line (trimmed, joined by blanks), and the current line.
  std::string paragraph_;
  std::string line_;
  std::optional<RunEnd> end_;
};

// Screen control. Arguments outside their ranges stop the program with "Illegal function call".
void clearScreen(Console& console);
void clearViewport(Console& console);
void setViewport(Console& console, int16_t top, int16_t bottom);
void resetViewport(Console& console);
void setColour(Console& console, int16_t foreground);
void locate(Console& console, int16_t row, int16_t column);

// Keyboard. pollKey never waits: the empty text, a character, or "\0" and a scan code.
std::string pollKey(Console& console);
// Waits for a key press without taking it; the screen is brought up to date first. Like every
// wait, it returns at once once the run has ended.
void waitForKeyPress(Console& console);
// Waits up to `ms` while the program waits on something outside it, the screen brought up to
// date first: the keys typed meanwhile are kept for the next question, but Ctrl+C, which ends
// the run. Returns whether the run goes on.
bool waitAside(Console& console, int64_t ms);
// Waits the given seconds in clock ticks, or until a key is pressed (the key stays queued).
void pauseSeconds(Console& console, int32_t seconds);
// The number of 18.2 Hz clock ticks a pause of the given seconds lasts; 0 waits for a key only.
int64_t pauseTicks(int32_t seconds);
void bell(Console& console);

// The end of the run: normally (status 0), or with the unrecoverable-error report (status 1).
// Each returns; the caller returns in turn. Nothing is done once the run has ended.
void returnToSystem(Console& console);
// `place` identifies the failing step in the report's address.
void stopWithError(Console& console, std::string_view message, uint16_t place = 0);
// The report after Ctrl+C or Ctrl+Break in an answer: "*Break*" at the cursor, then the key wait.
void stopAfterBreak(Console& console);
// Brings the terminal up to date with the screen model and the cursor.
void present(Console& console);
