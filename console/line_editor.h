#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

class Console;

constexpr std::size_t maxLineLength = 255;

// The state of one answer line while it is typed.
struct LineEditor {
  std::string lineBuffer;
  std::size_t cursorIndex = 0;
  bool insertMode = false;
};

// What one key did to the line: `refused` asks for the bell, `finished` is Enter, `stopped` is
// Ctrl+C or Ctrl+Break.
enum class EditResult { editing, refused, finished, stopped };

// Whether a character key of this code goes into the line as it is typed.
bool typedIntoLine(uint8_t code);

// Applies one key of the editing keys to the line, apart from any screen.
EditResult editLine(LineEditor& editor, Key key);

// Lets the user type and edit one line from the cursor, and returns it when Enter is pressed.
// The cursor is left on the row of the editing cursor. Ctrl+C or Ctrl+Break ends the run with
// its report; once the run has ended the line is empty.
std::string readLine(Console& console);
