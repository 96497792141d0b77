#include "console/line_editor.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/console.h"

namespace {

enum class Action {
  type,
  enter,
  backspace,
  del,
  left,
  right,
  home,
  end,
  wordLeft,
  wordRight,
  deleteToEnd,
  deleteLine,
  switchInsert,
  tab,
  stop,
  nothing,
  bell,
};

// What a key does to the line being edited.
struct EditBinding {
  Key key;
  Action action;
  bool insertOff;  // insert mode is switched off before the key acts
};

constexpr uint8_t ctrl(char letter) { return static_cast<uint8_t>(letter - 'A' + 1); }
constexpr uint8_t ctrlBackslash = 28;
constexpr uint8_t ctrlRightBracket = 29;

constexpr std::array bindings = {
    EditBinding{charKey(keycode::enter), Action::enter, true},
    EditBinding{charKey(keycode::backspace), Action::backspace, false},
    EditBinding{specialKey(scan::del), Action::del, false},
    EditBinding{specialKey(scan::left), Action::left, true},
    EditBinding{charKey(ctrlRightBracket), Action::left, true},
    EditBinding{specialKey(scan::right), Action::right, true},
    EditBinding{charKey(ctrlBackslash), Action::right, true},
    EditBinding{specialKey(scan::home), Action::home, true},
    EditBinding{charKey(ctrl('K')), Action::home, true},
    EditBinding{specialKey(scan::end), Action::end, true},
    EditBinding{charKey(ctrl('N')), Action::end, true},
    EditBinding{specialKey(scan::ctrlLeft), Action::wordLeft, true},
    EditBinding{charKey(ctrl('B')), Action::wordLeft, true},
    EditBinding{specialKey(scan::ctrlRight), Action::wordRight, true},
    EditBinding{charKey(ctrl('F')), Action::wordRight, true},
    EditBinding{specialKey(scan::ctrlEnd), Action::deleteToEnd, true},
    EditBinding{charKey(ctrl('E')), Action::deleteToEnd, true},
    EditBinding{charKey(keycode::escape), Action::deleteLine, true},
    EditBinding{charKey(ctrl('U')), Action::deleteLine, true},
    EditBinding{specialKey(scan::insert), Action::switchInsert, false},
    EditBinding{charKey(ctrl('R')), Action::switchInsert, false},
    EditBinding{charKey(keycode::tab), Action::tab, false},
    EditBinding{charKey(keycode::ctrlC), Action::stop, false},
    EditBinding{ctrlBreakKey, Action::stop, false},
    EditBinding{charKey(keycode::ctrlJ), Action::nothing, true},
    EditBinding{charKey(ctrl('T')), Action::nothing, false},
    EditBinding{specialKey(scan::f11), Action::nothing, false},
    EditBinding{specialKey(scan::f12), Action::nothing, false},
};

// Control characters that go into the line like any typed character.
constexpr std::array<uint8_t, 11> typedControls = {ctrl('A'), ctrl('D'), ctrl('O'), ctrl('P'),
                                                   ctrl('Q'), ctrl('S'), ctrl('V'), ctrl('W'),
                                                   ctrl('X'), ctrl('Y'), ctrl('Z')};

// A character key is told by its code alone, whatever scan code the keyboard sent with it.
bool matches(Key bound, Key key) {
  if (isSpecial(bound)) return key == bound;
  return !isSpecial(key) && key.code == bound.code;
}

bool isTypedCharacter(Key key) { return !isSpecial(key) && typedIntoLine(key.code); }

EditBinding bindingFor(Key key) {
  for (const EditBinding& binding : bindings) {
    if (matches(binding.key, key)) return binding;
  }
  if (isSpecial(key) && key.scan >= scan::f1 && key.scan <= scan::f10) {
    return {key, Action::nothing, false};
  }
  return {key, isTypedCharacter(key) ? Action::type : Action::bell, false};
}

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Puts `count` copies of `c` at the cursor, inserted or overwriting; refused whole when the line
// would grow past its limit.
EditResult putCharacters(LineEditor& editor, std::size_t count, char c) {
  std::string& line = editor.lineBuffer;
  std::size_t length =
      editor.insertMode ? line.size() + count : std::max(line.size(), editor.cursorIndex + count);
  if (length > maxLineLength) return EditResult::refused;
  if (editor.insertMode) {
    line.insert(editor.cursorIndex, count, c);
  } else {
    line.replace(editor.cursorIndex, count, count, c);
  }
  editor.cursorIndex += count;
  return EditResult::editing;
}

std::size_t startOfWordBefore(const std::string& line, std::size_t index) {
  while (index > 0 && !isWordCharacter(line[index - 1])) --index;
  while (index > 0 && isWordCharacter(line[index - 1])) --index;
  return index;
}

std::size_t startOfNextWord(const std::string& line, std::size_t index) {
  while (index < line.size() && isWordCharacter(line[index])) ++index;
  while (index < line.size() && !isWordCharacter(line[index])) ++index;
  return index;
}

std::size_t movedCursor(const LineEditor& editor, Action action) {
  std::size_t index = editor.cursorIndex;
  switch (action) {
    case Action::left:
      return index > 0 ? index - 1 : 0;
    case Action::home:
      return 0;
    case Action::end:
      return editor.lineBuffer.size();
    case Action::wordLeft:
      return startOfWordBefore(editor.lineBuffer, index);
    case Action::wordRight:
      return startOfNextWord(editor.lineBuffer, index);
    default:
      return index;
  }
}

void deleteCharacters(LineEditor& editor, Action action) {
  std::string& line = editor.lineBuffer;
  std::size_t& index = editor.cursorIndex;
  switch (action) {
    case Action::backspace:
      // At the start of the line Backspace takes the character under the cursor instead.
      if (index > 0) {
        line.erase(--index, 1);
      } else if (!line.empty()) {
        line.erase(0, 1);
      }
      break;
    case Action::del:
      if (index < line.size()) line.erase(index, 1);
      break;
    case Action::deleteToEnd:
      line.erase(index);
      break;
    case Action::deleteLine:
      line.clear();
      index = 0;
      break;
    default:
      break;
  }
}

// Where the line stands on the screen: its first cell, and the screen row of each band of 80
// cells it has reached. A band scrolled off the top of the viewport has row 0 and is not drawn.
struct LinePlacement {
  int startColumn = 1;
  std::vector<int> rows;
};

std::size_t cellOffset(const LinePlacement& placement, std::size_t index) {
  return static_cast<std::size_t>(placement.startColumn - 1) + index;
}

// The line reaches one row further, by the console's own new line, which may scroll.
void addBand(Console& console, LinePlacement& placement) {
  console.moveCursor(placement.rows.back(), console.column());
  int from = console.row() == screenRows ? console.viewportBottom() : console.row();
  bool scrolls = from == console.viewportBottom();
  console.newLine();
  if (scrolls) {
    for (int& row : placement.rows) {
      if (row >= console.viewportTop() && row <= console.viewportBottom()) {
        row = row > console.viewportTop() ? row - 1 : 0;
      }
    }
  }
  placement.rows.push_back(console.row());
}

void drawCharacter(Console& console, const LinePlacement& placement, std::size_t index, char c) {
  std::size_t offset = cellOffset(placement, index);
  int row = placement.rows[offset / screenColumns];
  if (row < 1) return;
  console.putCell(row, static_cast<int>(offset % screenColumns) + 1, static_cast<uint8_t>(c));
}

// Shows the line again from its first changed character; cells it no longer reaches are blanked.
void redraw(Console& console, LinePlacement& placement, const std::string& before,
            const std::string& after) {
  std::size_t first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  if (!after.empty()) {
    std::size_t bands = cellOffset(placement, after.size() - 1) / screenColumns + 1;
    while (placement.rows.size() < bands) addBand(console, placement);
  }
  for (std::size_t i = first; i < after.size(); ++i) drawCharacter(console, placement, i, after[i]);
  for (std::size_t i = std::max(first, after.size()); i < before.size(); ++i) {
    drawCharacter(console, placement, i, ' ');
  }
}

// The screen cursor on the cell of the editing cursor. After a line that ends in column 80 it
// stands in column 81 of that row, as after any full row, so Enter leaves no empty row.
void placeCursor(Console& console, const LinePlacement& placement, const LineEditor& editor) {
  std::size_t offset = cellOffset(placement, editor.cursorIndex);
  bool afterFullRow = editor.cursorIndex == editor.lineBuffer.size() && editor.cursorIndex > 0 &&
                      offset % screenColumns == 0;
  std::size_t band = offset / screenColumns - (afterFullRow ? 1 : 0);
  int row = placement.rows[band];
  int column = afterFullRow ? screenColumns + 1 : static_cast<int>(offset % screenColumns) + 1;
  console.moveCursor(row > 0 ? row : console.viewportTop(), column);
  console.showCursor(true, editor.insertMode);
}

// Keys typed ahead are taken at once; the screen is brought up to date only to wait. None once
// the run has ended.
std::optional<Key> nextKey(Console& console) {
  while (!console.ended()) {
    if (std::optional<Key> key = console.readKey()) return key;
    waitForKeyPress(console);
  }
  return std::nullopt;
}

void stopInLine(Console& console, const LinePlacement& placement, LineEditor& editor) {
  editor.cursorIndex = editor.lineBuffer.size();
  placeCursor(console, placement, editor);
  console.showCursor(true, false);
  stopAfterBreak(console);
}

}  // namespace

bool typedIntoLine(uint8_t code) {
  return code >= ' ' ||
         std::find(typedControls.begin(), typedControls.end(), code) != typedControls.end();
}

EditResult editLine(LineEditor& editor, Key key) {
  EditBinding binding = bindingFor(key);
  if (binding.insertOff) editor.insertMode = false;
  switch (binding.action) {
    case Action::type:
      return putCharacters(editor, 1, static_cast<char>(key.code));
    case Action::tab:
      return putCharacters(editor, 8 - editor.cursorIndex % 8, ' ');
    case Action::right:
      if (editor.cursorIndex == editor.lineBuffer.size()) return putCharacters(editor, 1, ' ');
      ++editor.cursorIndex;
      return EditResult::editing;
    case Action::enter:
      return EditResult::finished;
    case Action::stop:
      return EditResult::stopped;
    case Action::bell:
      return EditResult::refused;
    case Action::switchInsert:
      editor.insertMode = !editor.insertMode;
      return EditResult::editing;
    case Action::nothing:
      return EditResult::editing;
    case Action::backspace:
    case Action::del:
    case Action::deleteToEnd:
    case Action::deleteLine:
      deleteCharacters(editor, binding.action);
      return EditResult::editing;
    default:
      editor.cursorIndex = movedCursor(editor, binding.action);
      return EditResult::editing;
  }
}

std::string readLine(Console& console) {
  if (console.column() > screenColumns) console.newLine();
  LineEditor editor;
  LinePlacement placement{console.column(), {console.row()}};
  console.showCursor(true, false);
  for (;;) {
    placeCursor(console, placement, editor);
    std::optional<Key> key = nextKey(console);
    if (!key) return {};
    std::string before = editor.lineBuffer;
    EditResult result = editLine(editor, *key);
    if (result != EditResult::stopped) {
      console.keyTaken({*key, result == EditResult::finished ? KeyUse::answered : KeyUse::typed});
    }
    if (console.ended()) return {};  // the key was refused: the run is over
    redraw(console, placement, before, editor.lineBuffer);
    if (result == EditResult::refused) bell(console);
    if (result == EditResult::stopped) {
      stopInLine(console, placement, editor);
      return {};
    }
    if (result == EditResult::finished) break;
  }
  placeCursor(console, placement, editor);
  console.showCursor(false, false);
  return editor.lineBuffer;
}
