#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/output_channel.h"
#include "console/screen.h"
#include "console/terminal.h"

class Printer;
struct KeyJournal;

// The text screen with its cursor, scrolling viewport and colour, and the keyboard behind it.
// Rows and columns count from 1; `column` 81 means the row is full.
class Console final : public OutputChannel {
 public:
  Console(Terminal& terminal, Clock& clock) : terminal(terminal), clock(clock) {}

  void writeChar(uint8_t character) override;
  void newLine() override;
  int currentColumn() const override { return column; }

  Terminal& terminal;
  Clock& clock;
  Screen screen;
  uint8_t row = 1;
  uint8_t column = 1;
  uint8_t viewportTop = 1;
  uint8_t viewportBottom = 24;
  uint8_t attribute = 7;
  bool cursorVisible = false;
  bool insertCursor = false;
  // Closed at the end of the program when a hard copy opened it.
  Printer* printer = nullptr;
  // Every key the program takes is written to it, when there is one.
  KeyJournal* journal = nullptr;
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
// Waits for a key press without taking it; the screen is brought up to date first.
void waitForKeyPress(Console& console);
// Waits the given seconds in clock ticks, or until a key is pressed (the key stays queued).
void pauseSeconds(Console& console, int32_t seconds);
// The number of 18.2 Hz clock ticks a pause of the given seconds lasts; 0 waits for a key only.
int64_t pauseTicks(int32_t seconds);
void bell(Console& console);

// The end of the program: normally, or with the unrecoverable-error report.
[[noreturn]] void returnToSystem(Console& console);
// `place` identifies the failing step in the report's address.
[[noreturn]] void stopWithError(Console& console, std::string_view message, uint16_t place = 0);
// The report after Ctrl+C or Ctrl+Break in an answer: "*Break*" at the cursor, then the key wait.
[[noreturn]] void stopAfterBreak(Console& console);
// Brings the terminal up to date with the screen model and the cursor.
void present(Console& console);
