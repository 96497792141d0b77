#pragma once

#include <cstdint>
#include <string_view>

// The line-oriented output shared by the screen and the printer. Each channel has its own
// column and a width of 80; the rules for items, numbers, tabs and fields are written once
// on top of these three primitives.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  // Writes one character by the channel's character rule (a full line wraps first).
  virtual void writeChar(uint8_t character) = 0;
  // Ends the current line.
  virtual void newLine() = 0;
  // The column the next character goes to, 1..81 (81: the line is full).
  virtual int currentColumn() const = 0;
};

constexpr int channelWidth = 80;

// Writes each character by the character rule alone, with no placement rule (prompts, fields,
// reports).
void writeChars(OutputChannel& channel, std::string_view text);
// The placement rule: an item that does not fit the rest of a started line begins a new one.
void printText(OutputChannel& channel, std::string_view text);
// The number form: sign position, digits, one trailing blank (" 25 ", "-3 ").
void printInteger(OutputChannel& channel, int16_t value);
// Moves to a column by writing blanks, on a new line first if the cursor is past it.
void tabTo(OutputChannel& channel, int16_t column);
