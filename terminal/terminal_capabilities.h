#pragma once

#include <string>
#include <utility>
#include <vector>

// Every key a description names (kcuu1, kf1, kLFT5...), in the order of the program's table of
// capabilities: each capability's name and its bytes.
using DescribedKeys = std::vector<std::pair<std::string, std::string>>;

// What the program takes from the terminal's description, read once at the start: what it
// offers for drawing the screen, for the program's screen and the shell's, and its keys; an
// empty string where it lacks the capability. Parameterised ones are kept as text, to be filled
// in by terminfoFormat.
struct TerminalCapabilities {
  std::string cursorAddress;   // cup: row, column
  std::string columnAddress;   // hpa: column
  std::string forward;         // cuf: columns to the right
  std::string back;            // cub: columns to the left
  std::string home;            // the top-left cell
  std::string left;            // cub1: one column to the left
  std::string right;           // cuf1
  std::string carriageReturn;  // cr: column 1 of the same row
  std::string clearScreen;
  std::string eraseLine;  // el: from the cursor to the end of the row
  std::string normal;     // sgr0: no attributes, the terminal's own colours
  std::string bold;
  std::string blink;
  std::string foreground;   // setaf: colour
  std::string background;   // setab: colour
  std::string hideCursor;   // civis
  std::string showCursor;   // cnorm
  std::string cursorShape;  // Ss: shape (DECSCUSR)
  // The alternate character set, for the box lines of an 8-bit terminal.
  std::string alternateCharacters;  // acsc: pairs of a VT100 line-drawing character and its own
  std::string alternateOn;          // smacs
  std::string alternateOff;         // rmacs
  // For the bottom-right cell of a terminal that would scroll after writing there.
  std::string marginsOff;        // rmam
  std::string marginsOn;         // smam
  std::string insertOn;          // smir
  std::string insertOff;         // rmir
  std::string insertOne;         // ich1
  std::string insertSome;        // ich: count
  bool backgroundErase = false;  // bce: erased cells take the background in force
  bool autoMargin = false;       // am: writing the last column moves to the next row
  bool wrapPending = false;      // xenl: ... only when the next character comes
  bool moveInAttributes = true;  // msgr: the cursor may move while bold or blink is on
  // The program's screen and the shell's.
  std::string enterScreen;    // smcup: the other screen
  std::string leaveScreen;    // rmcup
  std::string scrollRegion;   // csr: first row, last row
  std::string keypadOn;       // smkx: the keypad's application mode
  std::string keypadOff;      // rmkx
  std::string bellOrFlash;    // bel, or flash for a terminal without a bell
  int describedRows = -1;     // lines: the description's size, for a terminal that cannot say
  int describedColumns = -1;  // cols
  int colours = -1;           // colors
  DescribedKeys keys;         // the mouse's reports, never switched on, left out
};

// The colours the terminal draws with setaf and setab; 0 when it has none.
int readTerminalColours(const TerminalCapabilities& can);
