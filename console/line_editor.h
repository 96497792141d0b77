#pragma once

#include <cstddef>
#include <string>

class Console;

constexpr std::size_t maxLineLength = 255;

// The state of one answer line while it is typed.
struct LineEditor {
  std::string lineBuffer;
  std::size_t cursorIndex = 0;
  bool insertMode = false;
};

// Lets the user type and edit one line from the cursor, and returns it when Enter is pressed.
// The cursor is left on the row of the editing cursor. Ctrl+C or Ctrl+Break stops the program.
std::string readLine(Console& console);
