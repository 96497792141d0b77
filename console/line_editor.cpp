#include "console/line_editor.h"

#include "console/console.h"

// The basic editor: characters are appended, Backspace removes the last one, Enter ends.
std::string readLine(Console& console) {
  LineEditor editor;
  console.cursorVisible = true;
  for (;;) {
    waitForKeyPress(console);
    std::optional<Key> key = console.terminal.readKey();
    if (!key) continue;
    if (*key == charKey(keycode::enter)) break;
    if (*key == charKey(keycode::ctrlC) || *key == ctrlBreakKey) stopAfterBreak(console);
    if (*key == charKey(keycode::backspace)) {
      if (editor.lineBuffer.empty()) continue;
      editor.lineBuffer.pop_back();
      if (console.column == 1) {
        --console.row;
        console.column = screenColumns + 1;
      }
      --console.column;
      console.screen.cells[console.row - 1][console.column - 1] = Cell{' ', console.attribute};
      continue;
    }
    if (isSpecial(*key) || editor.lineBuffer.size() >= maxLineLength) {
      bell(console);
      continue;
    }
    editor.lineBuffer.push_back(static_cast<char>(key->code));
    console.writeChar(key->code);
  }
  console.cursorVisible = false;
  return editor.lineBuffer;
}
