// Arbitrary key sequences through the line editor, from any cursor position and viewport: the
// line never exceeds 255 characters, the cursor never leaves the screen, the screen editor agrees
// with the plain editing of the keys, and wherever its place is foreseeable the line changes only
// its own cells and the cursor stands on the cell being edited.
//
// Input: a viewport choice, the start row and column, then the keys: a byte 0 followed by a scan
// code is a special key, any other byte a character key. An Enter is added at the end.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/line_editor.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "line editor broke: %s\n", what);
  std::abort();
}

struct Viewport {
  uint8_t top;
  uint8_t bottom;
};

constexpr std::array<Viewport, 8> viewports = {
    {{1, 24}, {5, 19}, {1, 25}, {10, 10}, {3, 4}, {24, 25}, {1, 1}, {25, 25}}};

// Enough for a full line and a good deal of editing of it.
constexpr std::size_t maxKeys = 600;
constexpr Cell untouched{'#', 3};
constexpr uint8_t answerAttribute = 14;

struct Start {
  Viewport viewport;
  int row;     // 1..25
  int column;  // 1..81
};

struct Input {
  Start start;
  std::vector<Key> keys;
};

Input decode(const uint8_t* data, std::size_t size) {
  Input input{{viewports[0], 1, 1}, {}};
  if (size >= 3) {
    input.start = {viewports[data[0] % viewports.size()], data[1] % screenRows + 1,
                   data[2] % (screenColumns + 1) + 1};
    data += 3;
    size -= 3;
  }
  for (std::size_t i = 0; i < size && input.keys.size() < maxKeys; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      input.keys.push_back(specialKey(data[++i]));
    } else {
      input.keys.push_back(charKey(data[i]));
    }
  }
  input.keys.push_back(charKey(keycode::enter));
  return input;
}

// The keys edited without a screen, with what the screen editor should show before each key.
struct Replay {
  std::vector<LineEditor> before;          // the state before each key the editor takes
  std::vector<std::size_t> longestBefore;  // the longest the line had been before each key
  LineEditor last;
  int refused = 0;
  bool stopped = false;
  std::size_t longest = 0;
};

Replay replay(const std::vector<Key>& keys) {
  Replay result;
  for (Key key : keys) {
    result.before.push_back(result.last);
    result.longestBefore.push_back(result.longest);
    EditResult edit = editLine(result.last, key);
    const LineEditor& editor = result.last;
    require(editor.lineBuffer.size() <= maxLineLength, "the line holds at most 255 characters");
    require(editor.cursorIndex <= editor.lineBuffer.size(), "the cursor stays in the line");
    result.longest = std::max(result.longest, editor.lineBuffer.size());
    if (edit == EditResult::refused) ++result.refused;
    if (edit == EditResult::stopped) result.stopped = true;
    if (edit == EditResult::stopped || edit == EditResult::finished) break;
  }
  return result;
}

// Where the line starts before anything scrolls. Unknown (row 0) when a line that starts after a
// full row scrolls right away.
struct Origin {
  int row;
  int column;
};

Origin origin(const Start& start) {
  if (start.column <= screenColumns) return {start.row, start.column};
  bool scrolls = start.row == screenRows || start.row == start.viewport.bottom;
  return {scrolls ? 0 : start.row + 1, 1};
}

// The rows of the screen a line of `longest` characters reaches.
int bandsOf(Origin first, std::size_t longest) {
  std::size_t cells = first.column - 1 + std::max<std::size_t>(longest, 1);
  return static_cast<int>((cells - 1) / screenColumns) + 1;
}

bool walksDownFreely(const Start& start, Origin first, int bands) {
  for (int row = first.row; row < first.row + bands - 1; ++row) {
    if (row == screenRows || row == start.viewport.bottom) return false;
  }
  return true;
}

// Where the line is expected to stand: either it walks down without scrolling, or it starts in
// the viewport and scrolls it just enough to keep its last row at the bottom. Other cases (a
// line that jumps from row 25 into the viewport, or one taller than the viewport) are only
// checked for staying on the screen.
struct Layout {
  bool known = false;
  Origin first{0, 0};
  int bands = 1;
};

Layout layoutOf(const Start& start, std::size_t longest) {
  Origin first = origin(start);
  if (first.row == 0) return {};
  int bands = bandsOf(first, longest);
  if (walksDownFreely(start, first, bands)) return {true, first, bands};
  const Viewport& viewport = start.viewport;
  bool inViewport = first.row >= viewport.top && first.row <= viewport.bottom;
  if (!inViewport || bands > viewport.bottom - viewport.top + 1) return {};
  return {true, first, bands};
}

// The rows the viewport has scrolled once the line reaches `bands` rows.
int scrollsFor(const Start& start, const Layout& layout, int bands) {
  if (walksDownFreely(start, layout.first, bands)) return 0;
  return std::max(0, layout.first.row + bands - 1 - start.viewport.bottom);
}

CursorView expectedCursor(int firstRow, int firstColumn, const LineEditor& editor) {
  std::size_t offset = firstColumn - 1 + editor.cursorIndex;
  bool afterFullRow = editor.cursorIndex > 0 && editor.cursorIndex == editor.lineBuffer.size() &&
                      offset % screenColumns == 0;
  if (afterFullRow) offset -= 1;
  return {firstRow + static_cast<int>(offset / screenColumns),
          static_cast<int>(offset % screenColumns) + 1, true, editor.insertMode};
}

void checkCursors(const ScriptedTerminal& terminal, const Start& start, const Replay& replay) {
  Layout layout = layoutOf(start, replay.longest);
  std::size_t edits = std::min(terminal.cursorHistory.size(), replay.before.size());
  for (std::size_t i = 0; i < terminal.cursorHistory.size(); ++i) {
    const CursorView& cursor = terminal.cursorHistory[i];
    require(cursor.row >= 1 && cursor.row <= screenRows, "the cursor row stays on the screen");
    require(cursor.column >= 1 && cursor.column <= screenColumns,
            "the cursor column stays on the screen");
    if (i >= edits) continue;
    require(cursor.visible, "the cursor is shown while the line is edited");
    require(cursor.insertShape == replay.before[i].insertMode, "the cursor shows the insert mode");
    if (!layout.known) continue;
    int bands = bandsOf(layout.first, replay.longestBefore[i]);
    int firstRow = layout.first.row - scrollsFor(start, layout, bands);
    require(cursor == expectedCursor(firstRow, layout.first.column, replay.before[i]),
            "the cursor stands on the cell of the editing cursor");
  }
}

// The line shows in the cells it has reached, blanks where it has shrunk; rows that scrolled in
// are blank, and every other cell keeps what it had.
Cell expectedCell(const Start& start, const Layout& layout, const Replay& replay, int row,
                  int column) {
  int scrolls = scrollsFor(start, layout, layout.bands);
  int band = row - (layout.first.row - scrolls);
  if (band < 0 || band >= layout.bands) return untouched;
  int index = band * screenColumns + column - layout.first.column;
  const std::string& line = replay.last.lineBuffer;
  if (index >= 0 && static_cast<std::size_t>(index) < replay.longest) {
    std::size_t i = static_cast<std::size_t>(index);
    return Cell{static_cast<uint8_t>(i < line.size() ? line[i] : ' '), answerAttribute};
  }
  bool scrolledIn = layout.first.row + band > start.viewport.bottom && scrolls > 0;
  return scrolledIn ? Cell{' ', answerAttribute} : untouched;
}

void checkScreen(const Screen& screen, const Start& start, const Replay& replay) {
  Layout layout = layoutOf(start, replay.longest);
  if (!layout.known) return;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      require(screen.cells[row - 1][column - 1] == expectedCell(start, layout, replay, row, column),
              "the screen shows the line and nothing else changes");
    }
  }
}

void setUp(Console& console, const Start& start) {
  setColour(console, untouched.attribute);
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      console.putCell(row, column, untouched.character);
    }
  }
  setViewport(console, start.viewport.top, start.viewport.bottom);
  console.moveCursor(start.row, start.column);
  setColour(console, answerAttribute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input input = decode(data, size);
  const Replay expected = replay(input.keys);

  ConsoleOnFakes fakes;
  Console& console = fakes.console;
  ScriptedTerminal& terminal = fakes.terminal;
  setUp(console, input.start);
  terminal.keepHistory = true;
  // Every key is pressed only once the editor waits, so every step is presented.
  for (Key key : input.keys) terminal.pressLater(key);

  std::string line;
  bool ended = false;
  try {
    line = readLine(console);
    ended = console.ended();
    require(!ended || console.end()->status == 1, "Ctrl+C ends the program with status 1");
  } catch (const ScriptExhausted&) {
    require(false, "the editor waits only for keys it is given");
  }
  require(ended == expected.stopped, "only Ctrl+C and Ctrl+Break end the program");
  require(console.row() >= 1 && console.row() <= screenRows, "the console row stays on the screen");
  require(console.column() >= 1 && console.column() <= screenColumns + 1,
          "the console column stays in 1..81");
  require(terminal.bells == expected.refused, "the bell sounds for every refused key");
  checkCursors(terminal, input.start, expected);
  if (ended) return 0;
  require(line == expected.last.lineBuffer, "the screen editor edits as the plain editor does");
  require(!console.cursorVisible() && !console.insertCursor(),
          "the cursor is hidden after the line");
  checkScreen(console.screen(), input.start, expected);
  return 0;
}
