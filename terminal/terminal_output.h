#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/cursor_moves.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_colours.h"

// No attributes and the terminal's own colours, as the terminal is after sgr0.
constexpr CellStyle normalStyle{-1, -1, false, false};

// What one cell shows: how it is drawn and the bytes of its character (UTF-8 or ASCII).
struct Glyph {
  CellStyle style;
  std::string_view bytes;
};

// The terminal as this program last left it, and the bytes that change it, gathered for one
// write. Only what the terminal does not already have is sent: a character written where the
// cursor stands in the colours in force costs just its own bytes. What is not known (at the
// start, after someone else wrote, after the last column) is sent in full.
struct TerminalOutput {
  TerminalCapabilities can;
  int rows = 0;  // the terminal's size
  int columns = 0;
  std::string pending;  // gathered, not yet written
  std::optional<TerminalPlace> cursor;
  std::optional<CellStyle> style;
  std::optional<bool> cursorShown;
  int cursorShape = 0;  // the Ss parameter last sent; 0 is the terminal's own shape
};

// Someone else has written to the terminal: its cursor, colours and cursor's visibility.
void forgetTerminalState(TerminalOutput& out);

// Blank in the terminal's own colours, the cursor at the top-left.
void clearTerminal(TerminalOutput& out);

void moveCursor(TerminalOutput& out, TerminalPlace to);
size_t moveCost(const TerminalOutput& out, TerminalPlace to);
void setStyle(TerminalOutput& out, CellStyle style);

// `before` is what the cell to the left shows: a terminal that scrolls once its bottom-right
// cell is written gets that cell by writing it one column early and inserting `before`.
void writeGlyph(TerminalOutput& out, TerminalPlace place, Glyph glyph, Glyph before);

// Blanks from `place` to the end of the terminal's row in `style`'s background, where the
// terminal can erase in it. Returns whether it could.
bool eraseRowEnd(TerminalOutput& out, TerminalPlace place, CellStyle style);

void showCursor(TerminalOutput& out, bool shown);

// Ss's shapes: 4 an underline, 2 a block, 0 the terminal's own. Nothing where Ss is missing.
void shapeCursor(TerminalOutput& out, int shape);

// What gives the terminal its own cursor shape back; empty where Ss is missing.
std::string cursorShapeReset(const TerminalCapabilities& can);

// Writes what was gathered, in one write.
void flushOutput(TerminalOutput& out);

// Writes the bytes to the terminal (standard output) whole, unless it is gone.
void writeToTerminal(std::string_view bytes);
