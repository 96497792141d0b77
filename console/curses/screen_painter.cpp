#include "console/curses/screen_painter.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string_view>

#include "console/curses/cell_glyph.h"
#include "console/curses/terminal_colours.h"
#include "console/curses/terminfo.h"

namespace {

// Parameters of the terminfo Ss capability (DECSCUSR).
constexpr int underlineShape = 4;
constexpr int blockShape = 2;

void writeToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0 && errno != EINTR) return;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
}

bool terminalFits() { return LINES >= screenRows && COLS >= screenColumns; }

wchar_t glyphFor(const ScreenPainter& painter, uint8_t code) {
  char32_t glyph = cellGlyph(code, painter.unicode);
  // A glyph the locale gives no single cell would push the rest of the row aside.
  if (painter.unicode && wcwidth(static_cast<wchar_t>(glyph)) != 1) return asciiStandIn(code);
  return static_cast<wchar_t>(glyph);
}

// Colour pairs are made as styles first appear: the program uses only a few.
int16_t pairFor(ScreenPainter& painter, CellStyle style) {
  if (painter.colours == 0) return 0;
  int16_t& pair = painter.pairOfStyle[style.background * 16 + style.foreground];
  if (pair == 0 && painter.pairsUsed + 1 < COLOR_PAIRS) {
    pair = ++painter.pairsUsed;
    init_pair(pair, style.foreground, style.background);
  }
  return pair;
}

void drawCell(ScreenPainter& painter, int row, int column, Cell cell) {
  CellStyle style = cellStyle(cell.attribute, painter.colours);
  attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL);
  wchar_t text[2] = {glyphFor(painter, cell.character), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, pairFor(painter, style), nullptr);
  // At the bottom-right cell ncurses draws the character and still reports an error.
  mvadd_wch(row, column, &drawn);
}

void drawCells(ScreenPainter& painter, const Screen& screen, bool all) {
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      Cell cell = screen.cells[row][column];
      if (all || cell != painter.screen.cells[row][column]) drawCell(painter, row, column, cell);
    }
  }
}

void showCursor(const ScreenPainter& painter) {
  CursorView cursor = painter.cursor;
  curs_set(cursor.visible ? 1 : 0);
  // Also a hidden cursor stands where the console's cursor is.
  move(cursor.row - 1, cursor.column - 1);
}

// Sent after ncurses has written its update, straight to the terminal.
void shapeCursor(ScreenPainter& painter) {
  int shape = painter.cursor.insertShape ? blockShape : underlineShape;
  if (!painter.cursor.visible || !painter.cursorShape || shape == painter.shapeSent) return;
  writeToTerminal(tiparm(painter.cursorShape, shape));
  painter.shapeSent = shape;
}

void showSizeNotice() {
  char notice[100];
  std::snprintf(notice, sizeof notice, "The terminal must be at least %d x %d; it is %d x %d.",
                screenColumns, screenRows, COLS, LINES);
  erase();
  attrset(A_NORMAL);
  mvaddnstr(0, 0, notice, COLS);
  curs_set(0);
  refresh();
}

}  // namespace

ScreenPainter makeScreenPainter(bool unicode) {
  ScreenPainter painter;
  painter.unicode = unicode;
  if (has_colors() && start_color() == OK) {
    // Beyond the 80 x 25 cells the terminal keeps its own colours.
    use_default_colors();
    painter.colours = COLORS;
  }
  painter.cursorShape = terminfoString("Ss");
  return painter;
}

void paintScreen(ScreenPainter& painter, const Screen& screen, CursorView cursor) {
  bool fits = terminalFits();
  if (fits) {
    if (!painter.onTerminal) erase();
    drawCells(painter, screen, !painter.onTerminal);
  }
  painter.screen = screen;
  painter.cursor = cursor;
  painter.onTerminal = fits;
  if (!fits) return showSizeNotice();
  showCursor(painter);
  refresh();
  shapeCursor(painter);
}

void repaintScreen(ScreenPainter& painter) {
  painter.onTerminal = false;
  clearok(curscr, TRUE);
  Screen screen = painter.screen;
  paintScreen(painter, screen, painter.cursor);
}

const char* cursorShapeReset(const ScreenPainter& painter) {
  // Shape 0 is the terminal's own default, which the user may have set; Se would force one.
  return painter.cursorShape ? "\033[0 q" : "";
}

void restoreCursorShape(ScreenPainter& painter) {
  if (painter.shapeSent != 0) writeToTerminal(cursorShapeReset(painter));
  painter.shapeSent = 0;
}
