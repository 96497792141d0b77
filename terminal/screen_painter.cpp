#include "terminal/screen_painter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/cell_glyph.h"
#include "terminal/eight_bit_glyphs.h"
#include "text/utf8.h"

namespace {

// Light grey on black, as the console starts.
constexpr uint8_t surroundingAttribute = 0x07;

// Parameters of the terminfo Ss capability (DECSCUSR).
constexpr int underlineShape = 4;
constexpr int blockShape = 2;

using Row = std::array<Cell, screenColumns>;

std::string glyphBytes(uint8_t code, Charset charset, const TerminalCapabilities& can) {
  if (charset == Charset::eightBit) return eightBitGlyph(code, can);
  return utf8Of(cellGlyph(code, charset == Charset::unicode));
}

Glyph glyphOf(const ScreenPainter& painter, Cell cell) {
  return Glyph{painter.styles[cell.attribute], painter.glyphs[cell.character]};
}

// The blank the terminal shows around the screen and behind the size notice: the console's
// colours at start, on the screen's background.
Glyph surroundingBlank(const ScreenPainter& painter) {
  return glyphOf(painter, Cell{' ', surroundingAttribute});
}

// The terminal's cell for a cell of the screen (both counted from 0).
TerminalPlace terminalPlace(const ScreenPainter& painter, int row, int column) {
  return TerminalPlace{painter.placement.top + row, painter.placement.left + column};
}

bool onScreen(const ScreenPainter& painter, TerminalPlace place) {
  const ScreenPlacement& at = painter.placement;
  return at.fits && place.row >= at.top && place.row < at.top + screenRows &&
         place.column >= at.left && place.column < at.left + screenColumns;
}

// Blanks every cell of the terminal outside the screen (all of them while the screen does not
// fit) in the surrounding blank's background, starting from a terminal in any state. Where
// that is the terminal's own, or the screen covers the terminal exactly, a clear does it.
void clearSurroundings(ScreenPainter& painter) {
  TerminalOutput& out = painter.output;
  Glyph blank = surroundingBlank(painter);
  bool exact = painter.placement.fits && out.rows == screenRows && out.columns == screenColumns;
  if (exact || blank.style.background < 0) {
    if (painter.shown != ScreenPainter::Shown::blank) clearTerminal(out);
    return;
  }
  if (out.can.backgroundErase && !out.can.clearScreen.empty()) {
    setStyle(out, blank.style);
    out.pending += out.can.clearScreen;
    out.cursor = TerminalPlace{0, 0};
    return;
  }
  clearTerminal(out);
  for (int row = 0; row < out.rows; ++row) {
    for (int column = 0; column < out.columns; ++column) {
      TerminalPlace place{row, column};
      if (!onScreen(painter, place)) writeGlyph(out, place, blank, blank);
    }
  }
}

void drawCell(ScreenPainter& painter, const Row& cells, int row, int column) {
  Glyph glyph = glyphOf(painter, cells[column]);
  Glyph before = column > 0 ? glyphOf(painter, cells[column - 1]) : glyph;
  writeGlyph(painter.output, terminalPlace(painter, row, column), glyph, before);
}

// When the cursor stands a few unchanged cells short of the next change, writing those cells
// again can cost less than moving over them.
void rewriteGap(ScreenPainter& painter, const Row& cells, int row, int column) {
  TerminalOutput& out = painter.output;
  TerminalPlace place = terminalPlace(painter, row, column);
  if (!out.cursor || out.cursor->row != place.row || out.cursor->column >= place.column) return;
  int from = out.cursor->column - painter.placement.left;
  if (from < 0) return;  // the cursor is left of the screen
  size_t cost = 0;
  for (int gap = from; gap < column; ++gap) {
    Glyph glyph = glyphOf(painter, cells[gap]);
    if (glyph.style != out.style) return;
    cost += glyph.bytes.size();
  }
  if (cost >= moveCost(out, place)) return;
  for (int gap = from; gap < column; ++gap) drawCell(painter, cells, row, gap);
}

// Where the row's last run of blanks in one background starts.
int blankEnd(const ScreenPainter& painter, const Row& cells) {
  int background = glyphOf(painter, cells.back()).style.background;
  int column = screenColumns;
  while (column > 0) {
    Glyph glyph = glyphOf(painter, cells[column - 1]);
    if (glyph.bytes != " " || glyph.style.background != background) break;
    --column;
  }
  return column;
}

// Blanks to the end of the row cost one erase, where more than a few of them are to be sent.
// An erase reaches the end of the terminal's row: right of the screen it may only blank in the
// surroundings' background. `blanksFrom` is where the row's last run of blanks starts.
bool eraseRest(ScreenPainter& painter, const Row& cells, int row, int column, bool all,
               int blanksFrom) {
  if (column < blanksFrom) return false;
  TerminalOutput& out = painter.output;
  CellStyle style = glyphOf(painter, cells[column]).style;
  bool endsWithTerminal = painter.placement.left + screenColumns == out.columns;
  if (!endsWithTerminal && style.background != surroundingBlank(painter).style.background) {
    return false;
  }
  size_t changed = 0;
  for (int rest = column; rest < screenColumns; ++rest) {
    changed += all || cells[rest] != painter.screen.cells[row][rest];
  }
  if (changed <= out.can.eraseLine.size()) return false;
  return eraseRowEnd(out, terminalPlace(painter, row, column), style);
}

void drawRow(ScreenPainter& painter, const Row& cells, int row, bool all) {
  const Row& shown = painter.screen.cells[row];
  int blanksFrom = blankEnd(painter, cells);
  for (int column = 0; column < screenColumns; ++column) {
    if (!all && cells[column] == shown[column]) continue;
    if (eraseRest(painter, cells, row, column, all, blanksFrom)) return;
    rewriteGap(painter, cells, row, column);
    drawCell(painter, cells, row, column);
  }
}

void drawScreen(ScreenPainter& painter, const Screen& screen) {
  bool all = painter.shown != ScreenPainter::Shown::screen;
  if (all) clearSurroundings(painter);
  for (int row = 0; row < screenRows; ++row) drawRow(painter, screen.cells[row], row, all);
}

// Also a hidden cursor stands where the console's cursor is. While an answer is typed, the
// colours of the cell before the cursor are set now, with the rest of the screen: what is
// typed next is most likely drawn in them, and then costs only its own bytes.
void placeCursor(ScreenPainter& painter, const Screen& screen, CursorView cursor) {
  TerminalOutput& out = painter.output;
  int row = cursor.row - 1;
  int column = cursor.column - 1;
  if (cursor.visible && column > 0) {
    setStyle(out, glyphOf(painter, screen.cells[row][column - 1]).style);
  }
  moveCursor(out, terminalPlace(painter, row, column));
  if (!cursor.visible) return;
  // The terminal's own cursor would cover the cell drawn for it.
  showCursor(out, !painter.features.ownCursorUnseen);
  if (painter.features.ownCursorUnseen) return;
  shapeCursor(out, cursor.insertShape ? blockShape : underlineShape);
}

// How to go on from the size notice, and what Ctrl+C would leave of the card.
std::string goOnText(std::string_view ctrlCLeaves) {
  std::string text = "Make it at least " + std::to_string(screenColumns) + " x " +
                     std::to_string(screenRows) + " to go on, or press Ctrl+C to end";
  if (!ctrlCLeaves.empty()) text += ": " + std::string(ctrlCLeaves);
  return text + ".";
}

// `text` in lines of at most `width` characters, broken at blanks where it can be.
std::vector<std::string> wrapped(std::string_view text, int width) {
  std::vector<std::string> lines;
  auto room = static_cast<std::size_t>(std::max(1, width));
  while (!text.empty()) {
    std::size_t cut = text.size() <= room ? text.size() : text.rfind(' ', room);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(room, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

void noticeLine(ScreenPainter& painter, int row, std::string_view text) {
  TerminalOutput& out = painter.output;
  CellStyle style = surroundingBlank(painter).style;
  for (size_t column = 0; column < text.size(); ++column) {
    Glyph glyph{style, text.substr(column, 1)};
    Glyph before{style, text.substr(column > 0 ? column - 1 : 0, 1)};
    writeGlyph(out, TerminalPlace{row, static_cast<int>(column)}, glyph, before);
  }
}

void showSizeNotice(ScreenPainter& painter) {
  TerminalOutput& out = painter.output;
  char notice[100];
  int length =
      std::snprintf(notice, sizeof notice, "The terminal must be at least %d x %d; it is %d x %d.",
                    screenColumns, screenRows, out.columns, out.rows);
  std::string_view text(notice, static_cast<size_t>(std::max(0, std::min(length, out.columns))));
  showCursor(out, false);
  clearSurroundings(painter);
  noticeLine(painter, 0, text);
  int row = 1;
  for (const std::string& line : wrapped(goOnText(painter.ctrlCLeaves), out.columns)) {
    if (row >= out.rows) break;
    noticeLine(painter, row++, line);
  }
}

}  // namespace

ScreenPainter makeScreenPainter(const TerminalCapabilities& can, int colours, Charset charset) {
  ScreenPainter painter;
  painter.output.can = can;
  for (int code = 0; code < 256; ++code) {
    painter.glyphs[code] = glyphBytes(static_cast<uint8_t>(code), charset, can);
    CellStyle style = cellStyle(static_cast<uint8_t>(code), colours);
    // Without colours, only bold and blink are shown.
    if (colours == 0) style.foreground = style.background = -1;
    painter.styles[code] = style;
  }
  painter.shown = ScreenPainter::Shown::blank;
  return painter;
}

// The screen as drawn: with the cell under a visible cursor in its colours swapped, where the
// terminal's own cursor cannot be seen.
Screen drawnScreen(const ScreenPainter& painter, const Screen& screen, CursorView cursor) {
  Screen drawn = screen;
  bool inside = cursor.row >= 1 && cursor.row <= screenRows && cursor.column >= 1 &&
                cursor.column <= screenColumns;
  if (!painter.features.ownCursorUnseen || !cursor.visible || !inside) return drawn;
  Cell& cell = drawn.cells[cursor.row - 1][cursor.column - 1];
  cell.attribute =
      static_cast<uint8_t>(((cell.attribute & 0x07) << 4) | ((cell.attribute >> 4) & 0x07));
  return drawn;
}

void paintScreen(ScreenPainter& painter, const Screen& given, CursorView cursor,
                 TerminalSize size) {
  Screen screen = drawnScreen(painter, given, cursor);
  using Shown = ScreenPainter::Shown;
  TerminalOutput& out = painter.output;
  out.rows = size.rows;
  out.columns = size.columns;
  ScreenPlacement placement = placeScreen(size);
  // Moved on the terminal: what was drawn is no longer where it belongs.
  if (placement != painter.placement && painter.shown == Shown::screen) {
    painter.shown = Shown::unknown;
  }
  painter.placement = placement;
  if (!placement.fits) {
    if (painter.shown != Shown::notice) showSizeNotice(painter);
    painter.shown = Shown::notice;
  } else {
    if (!cursor.visible) showCursor(out, false);
    drawScreen(painter, screen);
    painter.shown = Shown::screen;
    placeCursor(painter, screen, cursor);
  }
  painter.screen = screen;
  painter.presented = given;
  painter.cursor = cursor;
}

void deferCharset(ScreenPainter& painter) {
  for (int code = 0; code < 256; ++code) {
    const std::string& bytes = painter.glyphs[code];
    bool ascii = std::ranges::all_of(bytes, [](char byte) { return (byte & 0x80) == 0; });
    painter.deferred[code] = !ascii;
    if (!ascii) painter.glyphs[code] = " ";
  }
}

void settleCharset(ScreenPainter& painter, Charset charset, TerminalSize size) {
  Screen shown = painter.screen;
  Screen presented = painter.presented;
  for (int code = 0; code < 256; ++code) {
    painter.glyphs[code] = glyphBytes(static_cast<uint8_t>(code), charset, painter.output.can);
  }
  // The cells drawn blank count as blanks shown, so that only they are drawn now.
  for (auto& row : painter.screen.cells) {
    for (Cell& cell : row) {
      if (painter.deferred[cell.character]) cell.character = ' ';
    }
  }
  painter.deferred.fill(false);
  if (painter.shown != ScreenPainter::Shown::screen) {
    painter.screen = shown;
    return;
  }
  paintScreen(painter, presented, painter.cursor, size);
}

void repaintScreen(ScreenPainter& painter, TerminalSize size) {
  forgetTerminalState(painter.output);
  painter.shown = ScreenPainter::Shown::unknown;
  Screen screen = painter.presented;
  paintScreen(painter, screen, painter.cursor, size);
}

void releaseTerminal(ScreenPainter& painter) {
  TerminalOutput& out = painter.output;
  setStyle(out, normalStyle);
  shapeCursor(out, 0);
  flushOutput(out);
}
